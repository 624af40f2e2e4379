// An import counts throughout its module or block, wherever the `use`
// stands: above it as below it.
pub const A: kairon::Date = date!(2023-02-30);
pub const B: kairon::Time = t!(25:00);
use kairon_macros::{date, time as t};

pub mod hidden {
    pub const C: () = date!(from another crate, imported below);
    use crate::other::date;
}

pub mod brought {
    pub const D: kairon::Date = date!(2023-04-31);
    pub fn inner() -> kairon::Date {
        date!(2023-06-31)
    }
    use kairon_macros::date;
}

pub mod globbed {
    pub const E: kairon::Date = date!(2023-09-31);
    use super::*;
}

pub mod glob_hidden {
    pub const F: () = date!(a glob from below brings another);
    use crate::other::*;
}

pub fn block() -> kairon::Time {
    let _: () = date!(the block imports its own below);
    {
        let _: kairon::Time = date!(26:00);
        use kairon_macros::time as date;
    }
    use crate::other::date;
    t!(27:00)
}

pub fn textual() {
    // A `macro_rules!` counts from where it stands on, as the compiler has it.
    let _: kairon::Date = date!(2023-11-31);
    macro_rules! date {
        ($($t:tt)*) => {
            ()
        };
    }
    let _: () = date!(the local macro);
}

mod other {
    macro_rules! date {
        ($($t:tt)*) => {
            ()
        };
    }
    pub(crate) use date;
}
