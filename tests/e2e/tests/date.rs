//! `date!` through rustc: calendar, ordinal and ISO week dates checked
//! through the runtime's accessors, and the macro in constant contexts.
//!
//! Items that invoke `date!` directly skip rustfmt, which would otherwise
//! space the input out as a subtraction (`2024 - 03 - 15`).

use kairon::Date;
use kairon_macros::date;

/// A date as (year, ordinal, month, day).
type Fields = (i32, u16, u8, u8);

fn fields(date: Date) -> Fields {
    (date.year(), date.ordinal(), date.month(), date.day())
}

/// Expands `date!` on each input and checks the value's fields.
macro_rules! assert_dates {
    ($( ($($input:tt)*) => $expected:expr ),* $(,)?) => {
        $(
            assert_eq!(
                fields(date!($($input)*)),
                $expected,
                "date!({})",
                stringify!($($input)*)
            );
        )*
    };
}

#[test]
fn calendar_dates() {
    assert_dates! {
        (2024-03-15) => (2024, 75, 3, 15),
        (2024-01-01) => (2024, 1, 1, 1),
        (2024-12-31) => (2024, 366, 12, 31),
        (2023-12-31) => (2023, 365, 12, 31),
        (2024-02-29) => (2024, 60, 2, 29),
        (2024-03-01) => (2024, 61, 3, 1),
        (2023-03-01) => (2023, 60, 3, 1),
        (2000-02-29) => (2000, 60, 2, 29),
        (1900-03-01) => (1900, 60, 3, 1),
        (1970-1-1) => (1970, 1, 1, 1),
        (9999-12-31) => (9999, 365, 12, 31),
        (0000-01-01) => (0, 1, 1, 1),
        (0-12-31) => (0, 366, 12, 31),
    }
}

#[test]
fn ordinal_dates() {
    assert_dates! {
        (2024-075) => (2024, 75, 3, 15),
        (2024-001) => (2024, 1, 1, 1),
        // A bare number after the year is an ordinal: 6 January, not June.
        (2024-06) => (2024, 6, 1, 6),
        (2024-060) => (2024, 60, 2, 29),
        (2023-060) => (2023, 60, 3, 1),
        (2024-366) => (2024, 366, 12, 31),
        (2023-365) => (2023, 365, 12, 31),
    }
}

#[test]
fn iso_week_dates() {
    assert_dates! {
        (2024-W 01-1) => (2024, 1, 1, 1),
        (2024-W 11-5) => (2024, 75, 3, 15),
        (2021-W 01-1) => (2021, 4, 1, 4),
        // Week 1 of 2020 starts in 2019.
        (2020-W 01-1) => (2019, 364, 12, 30),
        // The last week of 2020 ends in 2021.
        (2020-W 53-5) => (2021, 1, 1, 1),
        (2026-W 53-7) => (2027, 3, 1, 3),
        (2004-W 53-7) => (2005, 2, 1, 2),
        (2024-W 52-7) => (2024, 364, 12, 29),
        // Monday 30 December 2024 starts week 1 of 2025.
        (2025-W 01-1) => (2024, 365, 12, 30),
        (-9999-W 01-1) => (-9999, 1, 1, 1),
    }
}

#[test]
fn signed_years() {
    assert_dates! {
        // Year -44 (45 BC) is a leap year.
        (-0044-03-15) => (-44, 75, 3, 15),
        (-0044-366) => (-44, 366, 12, 31),
        (-1-03-01) => (-1, 60, 3, 1),
        (-0100-03-01) => (-100, 60, 3, 1),
        (-0400-02-29) => (-400, 60, 2, 29),
        (-9999-01-01) => (-9999, 1, 1, 1),
        (-9999-12-31) => (-9999, 365, 12, 31),
        (-0-01-01) => (0, 1, 1, 1),
        (+2024-01-01) => (2024, 1, 1, 1),
        (+9999-365) => (9999, 365, 12, 31),
    }
}

#[test]
fn underscores_in_numbers_are_ignored() {
    assert_dates! {
        (2024-1_0-0_1) => (2024, 275, 10, 1),
        (2_024-03-15) => (2024, 75, 3, 15),
        (2024-0_75) => (2024, 75, 3, 15),
        (2024-W 1_1-5) => (2024, 75, 3, 15),
        (-0_044-03-15) => (-44, 75, 3, 15),
    }
}

#[test]
#[rustfmt::skip]
fn the_three_forms_of_one_day_are_equal() {
    assert_eq!(date!(2024-03-15), date!(2024-075));
    assert_eq!(date!(2024-03-15), date!(2024-W 11-5));
    assert_eq!(date!(2019-12-30), date!(2020-W 01-1));
    assert_eq!(date!(2024-01-01), date!(+2024-01-01));
    assert_eq!(date!(0-01-01), date!(-0-01-01));
    assert_ne!(date!(2024-03-15), date!(2024-03-16));
}

#[rustfmt::skip]
const LEAP_DAY: Date = date!(2024-02-29);
#[rustfmt::skip]
static IDES_OF_MARCH: Date = date!(-0044-03-15);
#[rustfmt::skip]
const CALENDAR: [Date; 3] = [date!(2024-01-01), date!(2024-060), date!(2024-W 52-1)];
// The accessors run in constant evaluation too.
#[rustfmt::skip]
const LEAP_DAY_ORDINAL: u16 = date!(2024-02-29).ordinal();
#[rustfmt::skip]
const LAST_WEEK_MONTH_DAY: (u8, u8) = date!(2020-W 53-7).month_day();

#[rustfmt::skip]
const fn new_year(leap: bool) -> Date {
    if leap { date!(2024-01-01) } else { date!(2023-01-01) }
}
const NEW_YEAR: Date = new_year(true);

#[test]
fn usable_in_const_and_static_items() {
    assert_eq!(fields(LEAP_DAY), (2024, 60, 2, 29));
    assert_eq!(fields(IDES_OF_MARCH), (-44, 75, 3, 15));
    assert_eq!(
        CALENDAR.map(fields),
        [(2024, 1, 1, 1), (2024, 60, 2, 29), (2024, 358, 12, 23)]
    );
    assert_eq!(LEAP_DAY_ORDINAL, 60);
    assert_eq!(LAST_WEEK_MONTH_DAY, (1, 3));
    assert_eq!(fields(NEW_YEAR), (2024, 1, 1, 1));
    assert_eq!(fields(new_year(false)), (2023, 1, 1, 1));
}

#[test]
#[rustfmt::skip]
fn the_expansion_does_not_clash_with_names_in_scope() {
    // The expansion defines its own `DATE` inside its block and names the
    // runtime by absolute path, so neither the caller's `DATE` nor local
    // items called `kairon` or `Date` change it, and it does not shadow them.
    #[allow(dead_code)]
    mod kairon {
        pub struct Date;
    }
    #[allow(dead_code)]
    struct Date;
    const DATE: u8 = 7;

    let date: ::kairon::Date = date!(2024-03-15);
    assert_eq!(fields(date), (2024, 75, 3, 15));
    assert_eq!(DATE, 7);
}

#[test]
#[rustfmt::skip]
fn usable_as_an_expression_anywhere() {
    let days: Vec<u8> = [1u16, 2].iter().map(|&n| match n {
        1 => date!(2024-001),
        _ => date!(2024-12-31),
    }.day()).collect();
    assert_eq!(days, [1, 31]);
    assert_eq!(format!("{}", date!(-0044-03-15)), "-0044-03-15");
    assert!(date!(2023-12-31) < date!(2024-01-01));
}
