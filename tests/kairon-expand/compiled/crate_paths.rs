// This crate's macros reached through the crate's own paths: `self::`,
// `crate::`, `super::`, re-exports and modules declared in the file.
pub use kairon_macros::date as kdate;
use kairon_macros::time;

pub const A: kairon::Date = crate::kdate!(2023-02-30);
pub const B: kairon::Date = self::kdate!(2023-02-31);
pub const C: kairon::Time = self::time!(25:00);
pub const D: kairon::Date = dt::date!(2023-04-31);
pub const E: kairon::Date = crate::dt::date!(2023-06-31);
pub const F: kairon::Time = nested::deeper::t!(26:00);
pub const G: kairon::Date = reexport::d!(2023-09-31);

pub mod dt {
    pub use kairon_macros::*;
}

pub mod nested {
    pub const H: kairon::Date = super::kdate!(2023-11-31);
    pub mod deeper {
        pub use kairon_macros::time as t;
        pub const I: kairon::Time = super::super::time!(27:00);
        pub const J: kairon::Date = super::super::dt::date!(2024-02-30);
    }
}

pub mod reexport {
    pub use crate::kdate as d;
    pub(crate) use super::other::date as foreign;
}

pub mod globs {
    use crate::dt::*;
    use super::reexport::*;
    pub const K: kairon::Date = date!(2024-04-31);
    pub const L: () = foreign!(not ours);
}

pub struct Times {
    pub t: kairon::Time,
}
pub const P: kairon::Time = crate::nested::deeper::t!(34:00);
pub const Q: Times = Times { t: self::nested::deeper::t!(35:00) };
// An error on the whole invocation starts where its path does.
pub const R: Times = Times { t: self::nested::deeper::t!() };

// Another crate's, reached through the file's paths all the same.
pub const M: () = other::date!(anything);
pub const N: () = crate::reexport::foreign!(anything);
pub const O: () = self::other::date!(anything);

mod other {
    macro_rules! date {
        ($($t:tt)*) => {
            ()
        };
    }
    pub(crate) use date;
}
