//! `time!` through rustc: the 24-hour and 12-hour clocks and fractional
//! seconds, checked through the runtime's accessors, and the macro in
//! constant contexts.
//!
//! Items that invoke `time!` directly skip rustfmt, which would otherwise
//! respace the input.

use kairon::Time;
use kairon_macros::time;

/// Expands `time!` on each input and checks its (hour, minute, second,
/// nanosecond).
macro_rules! assert_times {
    ($( ($($input:tt)*) => $expected:expr ),* $(,)?) => {
        $(
            assert_eq!(
                time!($($input)*).as_hms_nano(),
                $expected,
                "time!({})",
                stringify!($($input)*)
            );
        )*
    };
}

#[test]
fn twenty_four_hour_clock() {
    assert_times! {
        (0:00) => (0, 0, 0, 0),
        (14:30) => (14, 30, 0, 0),
        (09:05:07) => (9, 5, 7, 0),
        (23:59:59) => (23, 59, 59, 0),
        (1_2:3_0:4_5) => (12, 30, 45, 0),
        (12:30:1e1) => (12, 30, 10, 0),
    }
}

#[test]
fn twelve_hour_clock() {
    assert_times! {
        (12 am) => (0, 0, 0, 0),
        (12 AM) => (0, 0, 0, 0),
        (12 pm) => (12, 0, 0, 0),
        (12 PM) => (12, 0, 0, 0),
        (1 am) => (1, 0, 0, 0),
        (5 pm) => (17, 0, 0, 0),
        (5:00 PM) => (17, 0, 0, 0),
        (12:30 am) => (0, 30, 0, 0),
        (11:59:59 pm) => (23, 59, 59, 0),
        (2:30:15.5 pm) => (14, 30, 15, 500_000_000),
        // An hour past 12 with `am` is taken as written.
        (13 am) => (13, 0, 0, 0),
    }
}

#[test]
fn fractional_seconds_round_to_the_nanosecond() {
    assert_times! {
        (0:00:0.5) => (0, 0, 0, 500_000_000),
        (14:30:05.25) => (14, 30, 5, 250_000_000),
        (23:59:59.999_999_999) => (23, 59, 59, 999_999_999),
        (0:00:0.000_000_001) => (0, 0, 0, 1),
        (0:00:0.000_000_000_5) => (0, 0, 0, 1),
        (0:00:0.000_000_000_4) => (0, 0, 0, 0),
        (0:00:59.999_999_999_4) => (0, 0, 59, 999_999_999),
        // Rounding up to a whole second carries into the second.
        (0:00:30.999_999_999_6) => (0, 0, 31, 0),
        (11:59:58.999_999_999_7 pm) => (23, 59, 59, 0),
    }
}

#[rustfmt::skip]
const NOON: Time = time!(12 pm);
#[rustfmt::skip]
static TEA: Time = time!(4:30:05.25 pm);
#[rustfmt::skip]
const SHIFTS: [Time; 3] = [time!(6 am), time!(14:00), time!(10 PM)];
// The accessors run in constant evaluation too.
#[rustfmt::skip]
const CARRIED: (u8, u32) = {
    let t = time!(0:00:30.999_999_999_6);
    (t.second(), t.nanosecond())
};
#[rustfmt::skip]
const LAST_NANOSECOND: u32 = time!(23:59:59.999_999_999).nanosecond();

#[test]
fn usable_in_const_and_static_items() {
    assert_eq!(NOON.as_hms_nano(), (12, 0, 0, 0));
    assert_eq!(TEA.as_hms_nano(), (16, 30, 5, 250_000_000));
    assert_eq!(
        SHIFTS.map(Time::as_hms),
        [(6, 0, 0), (14, 0, 0), (22, 0, 0)]
    );
    assert_eq!(CARRIED, (31, 0));
    assert_eq!(LAST_NANOSECOND, 999_999_999);
}

#[test]
#[rustfmt::skip]
fn the_two_clocks_agree() {
    assert_eq!(time!(12 am), time!(0:00));
    assert_eq!(time!(12:00 AM), time!(0:00:00));
    assert_eq!(time!(2:30 pm), time!(14:30));
    assert_eq!(time!(11:59:59 PM), time!(23:59:59));
    assert!(time!(11:59 am) < time!(12:00 pm));
}

#[test]
#[rustfmt::skip]
fn the_expansion_does_not_clash_with_names_in_scope() {
    // The expansion defines its own `TIME` and names the runtime by absolute
    // path, so neither a local `TIME` nor local items called `kairon` or
    // `Time` change it.
    #[allow(dead_code)]
    mod kairon {
        pub struct Time;
    }
    #[allow(dead_code)]
    struct Time;
    const TIME: u8 = 7;

    let time: ::kairon::Time = time!(2:30 pm);
    assert_eq!(time.as_hms_nano(), (14, 30, 0, 0));
    assert_eq!(TIME, 7);
    assert_eq!(format!("{}", time!(14:30:05.25)), "14:30:05.25");
}
