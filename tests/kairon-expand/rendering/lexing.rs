// Tokens that hide a `(`, `"` or `!` from a careless scan: each line ends
// with an invocation that must be found, and the comments' ones must not.
const A: char = '"'; const _: kairon::Date = kairon_macros::date!(2023-02-29);
const B: char = '\''; const _: kairon::Date = kairon_macros::date!(2023-02-30);
const C: &[u8] = b"\"(["; const _: kairon::Date = kairon_macros::date!(2023-02-31);
const D: &str = r#"a "( date!(2023-02-29) "#; const _: kairon::Time = kairon_macros::time!(24:00);
const E: &[u8] = br##"x"#"##; const _: kairon::Time = kairon_macros::time!(25:00);
fn f<'a>(x: &'a str) -> &'static str { let _ = kairon_macros::time!(26:00); "" }
/* a /* nested */ kairon_macros::date!(2023-02-29) */ const _: kairon::Time = kairon_macros::time!(27:00);
/// kairon_macros::date!(2023-02-29)
const F: f64 = 1.0e-5; const G: char = '🎉'; const _: kairon::UtcOffset = kairon_macros::offset!(+28);
const H: &core::ffi::CStr = c"(("; const _: kairon::UtcOffset = kairon_macros::offset!(+29);
const I: u8 = b'\''; const _: kairon::UtcOffset = kairon_macros::r#offset!(+30);
