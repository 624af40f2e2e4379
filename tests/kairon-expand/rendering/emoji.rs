// Identifiers with emoji: rustc lexes them, the macros get them, and rustc
// rejects each where it first stands once the crate is expanded.
pub const A: kairon::Date = kairon_macros::date!(2023-01-01 🦀);
pub const B: kairon::Date = kairon_macros::date!(2023-01-01 a🦀b);
pub struct Octo🐙;
pub static mut C🎉: u8 = kairon_macros::time!(25:00);
