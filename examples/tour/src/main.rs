//! A tour of `kairon-macros`.
//!
//! Every value below was checked by a macro while this program compiled and
//! is a constant in the binary; running the program only prints them, one
//! line each: the invocation as written, then the value.
//!
//! Each macro has its own section: a function that shows its invocations,
//! listed in `SECTIONS`.

use kairon::Date;
use kairon_macros::date;

/// Prints an invocation as written and the value it produced, shown with
/// `Display`.
macro_rules! show {
    ($name:ident ! ($($input:tt)*)) => {
        println!(
            "  {:<30} {}",
            concat!(stringify!($name), "!(", stringify!($($input)*), ")"),
            $name!($($input)*)
        )
    };
}

/// The sections of the tour, in order: a title and the function that shows
/// its invocations.
const SECTIONS: &[(&str, fn())] = &[("date!", dates)];

fn main() {
    for (index, (title, show_section)) in SECTIONS.iter().enumerate() {
        if index > 0 {
            println!();
        }
        println!("{title}");
        show_section();
    }
}

// rustfmt would space out the macro input as a subtraction.
#[rustfmt::skip]
fn dates() {
    // Calendar dates: year, month, day.
    show!(date!(2024-03-15));
    show!(date!(2024-02-29));
    // Ordinal dates: year and day of the year. A bare number after the year
    // is always a day of the year, so 2024-06 is 6 January.
    show!(date!(2024-075));
    show!(date!(2024-06));
    // ISO week dates: year, week, weekday (1 is Monday). The `W` stands apart
    // from the week number. A week date can fall in the previous or the next
    // calendar year.
    show!(date!(2024-W 11-5));
    show!(date!(2020-W 01-1));
    show!(date!(2020-W 53-5));
    // Astronomical years: year 0 is 1 BC and is a leap year; a sign may lead.
    show!(date!(-0044-03-15));
    show!(date!(0-02-29));
    show!(date!(+9999-12-31));
    // Underscores inside numbers are ignored.
    show!(date!(2024-1_0-0_1));
    // The expansion is a constant, usable wherever one is needed.
    const LEAP_DAY: Date = date!(2024-02-29);
    const LEAP_DAY_ORDINAL: u16 = LEAP_DAY.ordinal();
    println!("  {:<30} {LEAP_DAY_ORDINAL}", "date!(2024-02-29).ordinal()");
}
