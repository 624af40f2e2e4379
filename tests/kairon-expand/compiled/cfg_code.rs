// Statements, expressions, fields and arms that no build compiles are not
// checked; what follows them is.
use kairon::Time;
use kairon_macros::time;

pub struct Pair {
    pub a: Time,
    pub b: Time,
}
pub fn pair(_: Time, _: Time) {}

pub fn statements(x: Option<u8>) -> u8 {
    #[cfg(any())]
    let _ = time!(25:00);
    #[cfg(any())]
    if x.is_some() {
        time!(25:00);
    } else if x.is_none() {
        time!(25:00);
    } else {
        time!(25:00);
    }
    let _ = time!(24:00);
    #[cfg(any())]
    {
        time!(25:00);
    }
    #[cfg(any())]
    match x {
        _ => time!(25:00),
    };
    #[cfg(any())]
    time!(25:00);
    #[cfg(any())]
    kairon_macros::time! { 25:00 }
    let _ = time!(26:00);
    #[cfg(any())]
    loop {
        time!(25:00);
    }
    #[cfg(any())]
    'outer: for _ in 0..1 {
        time!(25:00);
        break 'outer;
    }
    #[cfg(any())]
    unsafe {
        time!(25:00);
    }
    #[cfg(any())]
    while x.is_none() {
        time!(25:00);
    }
    #[cfg(any())]
    pair(time!(25:00), time!(25:00));
    #[cfg(any())]
    fn inner() -> Time {
        time!(25:00)
    }
    {
        #![cfg(any())]
        time!(25:00);
    }
    let _ = time!(27:00);
    0
}

pub fn expressions(x: Option<u8>) -> u8 {
    let _ = [#[cfg(any())] time!(25:00), time!(28:00)];
    let _ = (#[cfg(any())] time!(25:00), time!(29:00));
    pair(#[cfg(any())] time!(25:00), time!(30:00), time!(31:00));
    let _ = Pair {
        #[cfg(any())]
        a: time!(25:00),
        a: time!(32:00),
        #[cfg(any())]
        b: time!(25:00),
        b: time!(33:00),
    };
    let _ = vec![time!(34:00)];
    match x {
        #[cfg(any())]
        Some(_) => {
            time!(25:00);
            1
        }
        #[cfg(any())]
        None => time!(25:00).hour(),
        Some(_) => {
            let _ = time!(35:00);
            2
        }
        None => 3,
    }
}

pub fn tail() -> Time {
    let _ = time!(36:00);
    #[cfg(any())]
    time!(25:00);
    time!(37:00)
}
