// Fragments other than `tt` reach the macros as one invisible group.
macro_rules! new_year {
    ($year:literal, $t:tt) => {
        (kairon_macros::date!($year-01-01), kairon_macros::date!($t-01-01))
    };
    ($text:expr) => {
        kairon_macros::format_description!($text)
    };
}
