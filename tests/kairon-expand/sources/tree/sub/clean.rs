const C: kairon::Time = kairon_macros::time!(12:00);
