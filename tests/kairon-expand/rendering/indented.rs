// Leading white space past twenty characters is cut.
const A: kairon::Date =
                                                   kairon_macros::date!(2023-02-29);
const B: kairon::Date =
                     kairon_macros::date!(2023-02-29);
