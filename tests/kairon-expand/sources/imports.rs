// Only this crate's macros are checked: what a file imports decides.
use other::date;
use kairon_macros::{self as km, datetime as dt, time as t};
use ::kairon_macros::offset as o;

const A: Other = date!(anything goes); // another crate's
const B: Other = other::time!(x y); // another crate's
const C: kairon::Time = t!(25:00);
const D: kairon::UtcOffset = o!(+26);
const E: kairon::Date = km::date!(2023-02-29);
const F: kairon::PrimitiveDateTime = dt!(2023-02-29 0:00);
const G: kairon::Date = ::kairon_macros::date!(2023-13-01);

macro_rules! format_description {
    ($($t:tt)*) => {};
}
format_description!(this is not ours);

fn body() {
    // An invocation with no import at all is taken for ours (a
    // `#[macro_use]` elsewhere brings it in).
    let _ = offset!(+27);
}
