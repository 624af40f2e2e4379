// Items that no build compiles are not checked; items that some build
// compiles are: under `cfg(test)` and `#[test]` (`cargo test`), a feature,
// the platform, debug assertions.
// rustc:
// rustc: --test
// rustc: --cfg feature="extra"
use kairon::{Date, Time};
use kairon_macros::{date, time};

#[cfg(any())]
pub const A: Date = date!(2023-02-30);
#[cfg(not(all()))]
pub fn b() -> Date {
    date!(2023-02-30)
}
#[cfg(all(unix, any()))]
pub static C: Date = date!(2023-02-30);
#[cfg(any(not(any(all(), any())), all(any())))]
pub struct D([u8; {
    let _ = date!(2023-02-30);
    1
}]);
#[cfg_attr(all(), cfg(any()))]
pub const E: Date = date!(2023-02-30);
#[cfg_attr(all(), allow(dead_code), cfg_attr(all(), cfg(not(all()))))]
pub const F: Date = date!(2023-02-30);
/// A doc comment, then the attribute.
#[cfg(any())]
#[inline]
pub fn g() -> Time {
    time!(25:00)
}
#[allow(dead_code)]
#[cfg(any())]
impl Gone {
    const H: Time = time!(25:00);
}
#[cfg(any())]
mod gone {
    const I: kairon::Time = kairon_macros::time!(25:00);
}
mod also_gone {
    #![cfg(not(all()))]
    const J: kairon::Time = kairon_macros::time!(25:00);
}
#[cfg(any())]
kairon_macros::time! { 25:00 }
#[cfg(any())]
macro_rules! gone {
    () => {
        kairon_macros::time!(25:00)
    };
}
#[cfg(any())]
use other::date;
#[cfg(any())]
extern crate other;

// Some build compiles these.
#[cfg(any(all(), any()))]
pub const K: Date = date!(2023-04-31);
#[cfg(not(any()))]
pub const L: Date = date!(2023-06-31);
#[cfg_attr(any(), cfg(any()))]
pub const M: Date = date!(2023-09-31);
#[cfg_attr(feature = "extra", cfg(any()))]
pub const N: Date = date!(2023-11-31);
#[cfg(feature = "extra")]
pub const O: Time = time!(26:00);
#[cfg(not(feature = "extra"))]
pub const P: Time = time!(27:00);
#[cfg(any(unix, windows))]
pub const Q: Time = time!(28:00);
#[cfg(debug_assertions)]
pub const R: Time = time!(29:00);
#[cfg(test)]
mod tests {
    use super::*;
    const S: Time = time!(30:00);
    #[test]
    fn t() {
        let _ = time!(31:00);
    }
}
#[test]
fn u() {
    let _ = time!(32:00);
}
#[cfg(all())]
mod kept {
    const V: kairon::Time = kairon_macros::time!(33:00);
}
pub struct Gone;
