// A lifetime is one token to rustc: its errors cover the whole of it.
const A: kairon::Date = kairon_macros::date!('static);
const B: kairon::Time = kairon_macros::time!('a: 00);
