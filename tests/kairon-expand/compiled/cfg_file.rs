// A file that configures itself out: no build compiles anything in it.
#![cfg(not(any(all(), any())))]
pub const A: kairon::Date = kairon_macros::date!(2023-02-30);
pub fn f() -> kairon::Time {
    kairon_macros::time!(25:00)
}
