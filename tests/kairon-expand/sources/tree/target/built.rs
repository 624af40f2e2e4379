const D: kairon::Date = kairon_macros::date!(2023-02-30);
