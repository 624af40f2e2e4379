//! A tour of `kairon-macros`.
//!
//! Every value below was checked by a macro while this program compiled and
//! is a constant in the binary; running the program only prints them, one
//! line each: the invocation as written, then the value.
//!
//! Each macro has its own section: a function that shows its invocations,
//! listed in `SECTIONS`.

use kairon::format_description::BorrowedFormatItem;
use kairon::Date;
use kairon_macros::{date, datetime, format_description, offset, time};

/// Prints an invocation as written and the value it produced, shown with
/// `Display`.
macro_rules! show {
    ($name:ident ! ($($input:tt)*)) => {
        println!(
            "  {:<44} {}",
            concat!(stringify!($name), "!(", stringify!($($input)*), ")"),
            $name!($($input)*)
        )
    };
}

/// The sections of the tour, in order: a title and the function that shows
/// its invocations.
const SECTIONS: &[(&str, fn())] = &[
    ("date!", dates),
    ("time!", times),
    ("offset!", offsets),
    ("datetime!", datetimes),
    ("format_description!", format_descriptions),
];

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
    println!("  {:<44} {LEAP_DAY_ORDINAL}", "date!(2024-02-29).ordinal()");
}

#[rustfmt::skip]
fn times() {
    // The 24-hour clock: hour and minute, optionally seconds with a fraction
    // (kept to the nanosecond, rounded).
    show!(time!(0:00));
    show!(time!(14:30));
    show!(time!(14:30:05.25));
    show!(time!(23:59:59.999_999_999));
    // The 12-hour clock: a marker after the time, or after the hour alone.
    show!(time!(12 am));
    show!(time!(2:30 pm));
    show!(time!(11:59:59 PM));
}

#[rustfmt::skip]
fn offsets() {
    // UTC itself, or a sign and hours, optionally minutes and seconds; the
    // sign applies to every field.
    show!(offset!(UTC));
    show!(offset!(+1));
    show!(offset!(-5:30));
    show!(offset!(+23:59:59));
}

#[rustfmt::skip]
fn datetimes() {
    // A date and a time give a date-time without an offset...
    show!(datetime!(2024-03-15 14:30));
    show!(datetime!(2024-075 2:30 pm));
    // ...and with an offset after the time, one with an offset.
    show!(datetime!(2024-W 11-5 14:30:05.25 -5:30));
    show!(datetime!(2024-01-01 0:00 UTC));
}

/// Prints a format description and the items it compiled to.
macro_rules! show_description {
    ($($input:tt)*) => {{
        const ITEMS: &[BorrowedFormatItem<'_>] = format_description!($($input)*);
        println!("  format_description!({})", stringify!($($input)*));
        for item in ITEMS {
            println!("      {item:?}");
        }
    }};
}

fn format_descriptions() {
    // Literal text and bracketed components with `key:value` modifiers.
    show_description!("[year]-[month]-[day]");
    show_description!("[hour repr:12]:[minute] [period case:lower]");
    // Optional parts and alternatives (in version 2, where `[[` is not an
    // escape).
    show_description!("[day] [month repr:short][optional [ [year]]]");
    show_description!(version = 2, "[first [[weekday]] [[ordinal]]]");
    // Version 2 escapes brackets and backslashes with a backslash; version 1
    // doubles an opening bracket.
    show_description!(version = 2, "\\[[hour]\\]");
    show_description!("[[[hour]]");
}
