use super::*;

pub const T: kairon::Time = time!(25:00);
pub const U: kairon::Date = kairon_macros::date!(2023-04-31);
