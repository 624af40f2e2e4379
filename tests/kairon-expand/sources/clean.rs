// Every macro, written the ways a crate writes them: all expand.
use kairon::format_description::BorrowedFormatItem;
use kairon_macros::{date, datetime, format_description, offset, time};

const RELEASE: kairon::Date = date!(2024-03-15);
const NOON: kairon::Time = kairon_macros::time!(12:00 pm);
const EAST: kairon::UtcOffset = ::kairon_macros::offset![+5:30];
const LAUNCH: kairon::OffsetDateTime = datetime! { 1969-07-16 13:32 UTC };
const ISO: &[BorrowedFormatItem<'_>] = format_description!(version = 2, r"[year]-[month]\[x\]");

fn nested() {
    let _ = [date!(2024-075), date!(2024-W 11-5)];
    let _ = (time!(14:30:05.25), offset!(UTC));
}

// A macro_rules! body is checked where it is used, not here.
macro_rules! at {
    ($d:tt) => { date!($d) };
}

/// A doc comment's text is not code: date!(2023-02-29)
// Nor is a comment's: time!(25:00)
const NOT_A_MACRO: &str = "date!(2023-02-29)";
fn date(x: u8) -> u8 { x }
fn time() -> u8 { date(1) }
