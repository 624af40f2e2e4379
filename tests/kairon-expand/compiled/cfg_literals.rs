// `cfg(false)` and `cfg(true)` (Rust 1.88 and later), alone or inside
// other predicates.
use kairon_macros::time;

#[cfg(false)]
pub const A: kairon::Time = time!(25:00);
#[cfg(all(true, false))]
pub const B: kairon::Time = time!(25:00);
#[cfg(not(true))]
pub const C: kairon::Time = time!(25:00);
#[cfg(true)]
pub const D: kairon::Time = time!(26:00);
#[cfg(any(false, true))]
pub const E: kairon::Time = time!(27:00);
pub fn f() -> kairon::Time {
    #![cfg_attr(true, cfg(false))]
    time!(25:00)
}
pub mod m {
    #![cfg_attr(all(), cfg(any()))]
    pub const F: kairon::Time = kairon_macros::time!(25:00);
}
