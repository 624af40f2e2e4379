//! `offset!` through rustc: `UTC`, the one sign applied to every field, and
//! the macro in constant contexts, checked through the runtime's accessors.
//!
//! Items that invoke `offset!` directly skip rustfmt, which would otherwise
//! respace the input.

use kairon::UtcOffset;
use kairon_macros::offset;

/// Expands `offset!` on each input and checks its (hours, minutes, seconds).
macro_rules! assert_offsets {
    ($( ($($input:tt)*) => $expected:expr ),* $(,)?) => {
        $(
            assert_eq!(
                offset!($($input)*).as_hms(),
                $expected,
                "offset!({})",
                stringify!($($input)*)
            );
        )*
    };
}

#[test]
fn utc() {
    assert_offsets! {
        (UTC) => (0, 0, 0),
        (utc) => (0, 0, 0),
        (+0) => (0, 0, 0),
        (-0) => (0, 0, 0),
        (-0:00:00) => (0, 0, 0),
    }
}

#[test]
fn the_sign_applies_to_every_field() {
    assert_offsets! {
        (+1) => (1, 0, 0),
        (-1) => (-1, 0, 0),
        (-5:30) => (-5, -30, 0),
        (+05:30) => (5, 30, 0),
        (+5:45:30) => (5, 45, 30),
        (-0:01) => (0, -1, 0),
        (-0:00:01) => (0, 0, -1),
        (+23:59:59) => (23, 59, 59),
        (+25) => (25, 0, 0),
        (-25:59:59) => (-25, -59, -59),
        (+1_0:0_5) => (10, 5, 0),
    }
}

#[rustfmt::skip]
const NEW_YORK: UtcOffset = offset!(-5);
#[rustfmt::skip]
static KATHMANDU: UtcOffset = offset!(+5:45);
#[rustfmt::skip]
const ZONES: [UtcOffset; 3] = [offset!(UTC), offset!(-9:30), offset!(+14)];
// The accessors run in constant evaluation too.
#[rustfmt::skip]
const WEST: bool = offset!(-0:00:01).is_negative();
#[rustfmt::skip]
const MINUTES: i8 = offset!(-3:30).minutes_past_hour();
const _: () = assert!(WEST);

#[test]
fn usable_in_const_and_static_items() {
    assert_eq!(NEW_YORK.as_hms(), (-5, 0, 0));
    assert_eq!(KATHMANDU.as_hms(), (5, 45, 0));
    assert_eq!(
        ZONES.map(UtcOffset::as_hms),
        [(0, 0, 0), (-9, -30, 0), (14, 0, 0)]
    );
    assert_eq!(MINUTES, -30);
}

#[test]
#[rustfmt::skip]
fn the_forms_of_zero_are_equal() {
    assert_eq!(offset!(UTC), UtcOffset::UTC);
    assert_eq!(offset!(utc), offset!(+0));
    assert_eq!(offset!(-0:00:00), UtcOffset::UTC);
    assert!(offset!(UTC).is_utc());
    assert!(!offset!(-0:00:01).is_utc());
}

#[test]
#[rustfmt::skip]
fn the_expansion_does_not_clash_with_names_in_scope() {
    #[allow(dead_code)]
    mod kairon {
        pub struct UtcOffset;
    }
    #[allow(dead_code)]
    struct UtcOffset;
    const OFFSET: u8 = 7;

    let offset: ::kairon::UtcOffset = offset!(-5:30);
    assert_eq!(offset.as_hms(), (-5, -30, 0));
    assert_eq!(OFFSET, 7);
    assert_eq!(format!("{}", offset!(-5:30)), "-05:30:00");
}
