// `use<..>` in a type is precise capturing, no import.
fn first<'a>(x: &'a u8) -> impl Sized + use<'a> {
    x
}
const A: kairon::Date = kairon_macros::date!(2023-02-30);
fn second<'a, T>(x: &'a T) -> impl Sized + use<'a, T> { x } const B: kairon::Time = kairon_macros::time!(25:00);
const C: kairon::Time = kairon_macros::time!(26:00);
