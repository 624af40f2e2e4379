// Control characters of the source are shown as rustc shows them.
const S: &str = "a[31m b c d e";
const D: kairon::Date = kairon_macros::date!(2023-02-30);
const T: &str = "]0;title"; const E: kairon::Date = kairon_macros::date!(2023-02-31);
