use kairon_macros::date;
const A: kairon::Date = date!(2023-02-29);
