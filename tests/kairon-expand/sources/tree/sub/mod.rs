const B: kairon::Time = kairon_macros::time!(24:00);
