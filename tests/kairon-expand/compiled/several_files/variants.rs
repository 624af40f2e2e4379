pub enum Kind {
    A,
    B,
}
use self::Kind::*;

pub fn kinds() -> [Kind; 2] {
    [A, B]
}
pub const D: kairon::Date = date!(2023-02-31);
