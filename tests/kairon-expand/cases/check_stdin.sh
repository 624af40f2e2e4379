printf 'const A: kairon::Date = kairon_macros::date!(2023-02-29);\n' | kx check -
