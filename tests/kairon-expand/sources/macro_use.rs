#[macro_use]
extern crate kairon_macros as kx;
use std::collections::*;

const A: kairon::Date = date!(2023-02-29);
const B: kairon::Date = kx::date!(2023-02-30);
