// What a macro receives unexpanded is not expanded: the input of
// `stringify!` and of this crate's own macros.
use kairon_macros::{date, time};

const A: &str = stringify!(date!(2023-02-30));
const B: &str = concat!("x", stringify!(time!(25:00)), "y");
const C: &str = core::stringify!(kairon_macros::date!(2023-13-01));
const D: kairon::Date = date!(time!(25:00));
const E: kairon::Time = time!(date!(2023-02-30) 1);

// Inside other macros' input, invocations are expanded, as rustc does
// where the macro hands them on.
fn dates() -> Vec<kairon::Date> {
    vec![date!(2023-02-31)]
}
const F: [kairon::Time; 1] = [time!(24:00)];
