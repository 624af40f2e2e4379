//! `datetime!` through rustc: a date, a time and an optional offset, the two
//! result types, and the macro in constant contexts, checked through the
//! runtime's accessors.
//!
//! Items that invoke `datetime!` directly skip rustfmt, which would otherwise
//! respace the input.

use kairon::{OffsetDateTime, PrimitiveDateTime};
use kairon_macros::{date, datetime, offset, time};

/// A date-time as ((year, ordinal), (hour, minute, second, nanosecond)).
type Fields = ((i32, u16), (u8, u8, u8, u32));
type OffsetFields = (Fields, (i8, i8, i8));

fn fields(value: PrimitiveDateTime) -> Fields {
    let (date, time) = (value.date(), value.time());
    ((date.year(), date.ordinal()), time.as_hms_nano())
}

fn offset_fields(value: OffsetDateTime) -> (Fields, (i8, i8, i8)) {
    (fields(value.local()), value.offset().as_hms())
}

#[test]
#[rustfmt::skip]
fn without_an_offset() {
    let cases: [(PrimitiveDateTime, Fields); 5] = [
        (datetime!(2024-01-01 0:00), ((2024, 1), (0, 0, 0, 0))),
        (datetime!(2024-075 9:30), ((2024, 75), (9, 30, 0, 0))),
        (datetime!(2024-W 10-2 9:30), ((2024, 65), (9, 30, 0, 0))),
        (datetime!(2024-03-15 9 am), ((2024, 75), (9, 0, 0, 0))),
        (datetime!(-0044-03-15 11:59:59.5 pm), ((-44, 75), (23, 59, 59, 500_000_000))),
    ];
    for (value, expected) in cases {
        assert_eq!(fields(value), expected);
    }
}

#[test]
#[rustfmt::skip]
fn with_an_offset() {
    let cases: [(OffsetDateTime, OffsetFields); 5] = [
        (datetime!(2024-01-01 0:00 UTC), (((2024, 1), (0, 0, 0, 0)), (0, 0, 0))),
        (datetime!(2024-01-01 12:00 pm +1), (((2024, 1), (12, 0, 0, 0)), (1, 0, 0))),
        (
            datetime!(2024-W 11-5 14:30:05.25 -5:30),
            (((2024, 75), (14, 30, 5, 250_000_000)), (-5, -30, 0)),
        ),
        (
            datetime!(2024-12-31 23:59:59.999_999_999 -25:59:59),
            (((2024, 366), (23, 59, 59, 999_999_999)), (-25, -59, -59)),
        ),
        (datetime!(2024-01-01 12 am utc), (((2024, 1), (0, 0, 0, 0)), (0, 0, 0))),
    ];
    for (value, expected) in cases {
        assert_eq!(offset_fields(value), expected);
    }
}

#[test]
#[rustfmt::skip]
fn the_parts_are_those_of_the_single_macros() {
    assert_eq!(
        datetime!(2024-03-15 14:30:05.25),
        PrimitiveDateTime::new(date!(2024-03-15), time!(14:30:05.25))
    );
    assert_eq!(
        datetime!(2024-03-15 2:30 pm -5:30),
        PrimitiveDateTime::new(date!(2024-075), time!(14:30)).assume_offset(offset!(-5:30))
    );
}

#[rustfmt::skip]
const EPOCH: OffsetDateTime = datetime!(1970-01-01 0:00 UTC);
#[rustfmt::skip]
static LAUNCH: PrimitiveDateTime = datetime!(1969-07-16 13:32);
#[rustfmt::skip]
const MEETINGS: [OffsetDateTime; 2] = [
    datetime!(2024-03-15 9 am -5),
    datetime!(2024-03-15 2 pm +1),
];
// The accessors run in constant evaluation too.
#[rustfmt::skip]
const EPOCH_IS_UTC: bool = datetime!(1970-01-01 0:00 UTC).offset().is_utc();
const _: () = assert!(EPOCH_IS_UTC);
#[rustfmt::skip]
const CARRIED_SECOND: u8 = datetime!(2024-01-01 0:00:30.999_999_999_6).time().second();

#[test]
fn usable_in_const_and_static_items() {
    assert_eq!(offset_fields(EPOCH), (((1970, 1), (0, 0, 0, 0)), (0, 0, 0)));
    assert_eq!(fields(LAUNCH), ((1969, 197), (13, 32, 0, 0)));
    assert_eq!(
        MEETINGS.map(offset_fields),
        [
            (((2024, 75), (9, 0, 0, 0)), (-5, 0, 0)),
            (((2024, 75), (14, 0, 0, 0)), (1, 0, 0)),
        ]
    );
    assert_eq!(CARRIED_SECOND, 31);
}

#[test]
#[rustfmt::skip]
fn the_expansion_does_not_clash_with_names_in_scope() {
    #[allow(dead_code)]
    mod kairon {
        pub struct PrimitiveDateTime;
        pub struct OffsetDateTime;
    }
    #[allow(dead_code)]
    struct PrimitiveDateTime;
    const DATE_TIME: u8 = 7;
    const DATE: u8 = 8;
    const TIME: u8 = 9;
    const OFFSET: u8 = 10;

    let value: ::kairon::OffsetDateTime = datetime!(2024-03-15 14:30 -5:30);
    assert_eq!(offset_fields(value), (((2024, 75), (14, 30, 0, 0)), (-5, -30, 0)));
    assert_eq!((DATE_TIME, DATE, TIME, OFFSET), (7, 8, 9, 10));
    assert_eq!(format!("{}", datetime!(2024-03-15 14:30)), "2024-03-15 14:30:00");
}
