// Imports hold in their module or block, from where they stand on; a glob
// import from another crate or module may bring in any name.
mod other {
    pub mod prelude {
        macro_rules! date {
            ($($t:tt)*) => {
                ()
            };
        }
        pub(crate) use date;
    }
}

use kairon_macros::date;

mod a {
    use super::other::prelude::date;
    pub const X: () = date!(anything goes here);
}

mod b {
    use kairon_macros::date;
    pub const Y: kairon::Date = date!(2023-02-30);
}

mod c {
    use crate::other::prelude::*;
    pub const Z: () = date!(a glob brings this one in);
}

fn block() {
    {
        use other::prelude::date;
        let _: () = date!(the block has its own);
    }
    let _: kairon::Date = date!(2023-02-31);
}

mod d {
    use kairon_macros::time as date;
    pub const W: kairon::Time = date!(25:00);
    pub fn inner() {
        let _: kairon::Time = date!(26:00);
    }
}

mod e {
    use super::*;
    pub const V: kairon::Date = date!(2023-04-31);
}
