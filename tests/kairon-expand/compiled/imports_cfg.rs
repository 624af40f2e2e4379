// Imports and modules under `cfg`s of their own: what some build takes
// for this crate's macro is checked; an explicit import comes before a
// glob, wherever each stands; `super::*` through modules; a module in a
// function's body; `extern crate ... as` below its use.
// rustc:
// rustc: --cfg feature="x"
#[cfg(feature = "x")]
use crate::other::date;
#[cfg(not(feature = "x"))]
use kairon_macros::date;
pub fn a() -> kairon::Date {
    date!(2023-02-30)
}

#[cfg(feature = "x")]
mod imp {
    pub(crate) use crate::other::date as d;
}
#[cfg(not(feature = "x"))]
mod imp {
    pub use kairon_macros::date as d;
}
pub fn b() -> kairon::Date {
    imp::d!(2023-02-31)
}

#[cfg(any())]
mod pick {
    pub use kairon_macros::time;
}
mod pick {
    pub(crate) use crate::other::date as time;
}
pub fn c() {
    pick::time!(25:00)
}

pub fn local() -> kairon::Date {
    mod inner {
        pub use kairon_macros::date;
    }
    let _ = inner::date!(2023-04-31);
    use self::deep::nest::date as d2;
    d2!(2023-06-31)
}
mod deep {
    pub mod nest {
        pub use kairon_macros::*;
    }
}
pub mod glob_then_explicit {
    use kairon_macros::*;
    pub fn d() {
        date!(explicit beats glob)
    }
    use crate::other::date;
}
pub mod chain {
    pub mod b {
        use super::*;
        pub fn e() -> kairon::Date {
            date!(2023-09-31)
        }
    }
    use super::*;
}
pub const F: kairon::Date = km::date!(2023-11-31);
extern crate kairon_macros as km;

mod other {
    macro_rules! date {
        ($($t:tt)*) => {
            unimplemented!()
        };
    }
    pub(crate) use date;
}
