use kairon::format_description::BorrowedFormatItem as Item;
use kairon_macros::{date, format_description, time};

const LEAP: kairon::Date = date!(2023-02-29);
const LATE: kairon::Time = kairon_macros::time!(24:00);
const EMPTY: kairon::UtcOffset = kairon_macros::offset!();
const WEEK: kairon::PrimitiveDateTime = kairon_macros::datetime!(2021-W 53-1 0:00);

fn body() {
    let _ = [time!(9 am), time!(13 pm)];
}

// Format descriptions: the bytes inside the literal are shown, traced back
// through escapes and raw-string delimiters.
const A: &[Item<'_>] = format_description!("[year]-[mnth]-[day]");
const B: &[Item<'_>] = format_description!("\u{1F600}\x41\t[hour padding:wrong]");
const C: &[Item<'_>] = format_description!(r##"[year] "# [day bogus:1]"##);
const D: &[Item<'_>] = format_description!(version = 2, b"[year]\\q");
const E: &[Item<'_>] = format_description!("[year] \
                                            [ignore]");
const F: &[Item<'_>] = format_description!("été [day padding:x]");
const G: &[Item<'_>] = format_description!(version = 3, "[year]");
const H: kairon::Time = kairon_macros::r#time!(25:00);
