//! Offsets from UTC.

use core::fmt;

/// An offset from UTC of up to ±25:59:59, to the second.
///
/// The three fields carry the same sign: −5:30 is −5 hours and −30 minutes.
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
pub struct UtcOffset {
    hours: i8,
    minutes: i8,
    seconds: i8,
}

impl UtcOffset {
    /// UTC itself, the zero offset.
    pub const UTC: UtcOffset = UtcOffset {
        hours: 0,
        minutes: 0,
        seconds: 0,
    };

    /// Makes an offset from its fields without checking them. This is the
    /// constructor that `offset!` expands to, after it has checked the
    /// offset itself.
    ///
    /// # Safety
    ///
    /// `hours` must lie in −25..=25, `minutes` and `seconds` in −59..=59,
    /// and the fields that are not zero must share one sign. Debug builds
    /// assert this, so an out-of-range constant fails to evaluate.
    #[doc(hidden)]
    pub const unsafe fn __from_hms_unchecked(hours: i8, minutes: i8, seconds: i8) -> UtcOffset {
        debug_assert!(hours >= -25 && hours <= 25, "hours out of range");
        debug_assert!(minutes >= -59 && minutes <= 59, "minutes out of range");
        debug_assert!(seconds >= -59 && seconds <= 59, "seconds out of range");
        debug_assert!(
            (hours >= 0 && minutes >= 0 && seconds >= 0)
                || (hours <= 0 && minutes <= 0 && seconds <= 0),
            "offset fields have mixed signs"
        );
        UtcOffset {
            hours,
            minutes,
            seconds,
        }
    }

    /// The whole hours of the offset, with its sign.
    pub const fn whole_hours(self) -> i8 {
        self.hours
    }

    /// The minutes past the whole hours, with the offset's sign.
    pub const fn minutes_past_hour(self) -> i8 {
        self.minutes
    }

    /// The seconds past the whole minutes, with the offset's sign.
    pub const fn seconds_past_minute(self) -> i8 {
        self.seconds
    }

    /// The hours, minutes and seconds, each with the offset's sign.
    pub const fn as_hms(self) -> (i8, i8, i8) {
        (self.hours, self.minutes, self.seconds)
    }

    /// Whether this is the zero offset.
    pub const fn is_utc(self) -> bool {
        self.hours == 0 && self.minutes == 0 && self.seconds == 0
    }

    /// Whether the offset lies west of UTC (is below zero).
    pub const fn is_negative(self) -> bool {
        self.hours < 0 || self.minutes < 0 || self.seconds < 0
    }
}

/// `+HH:MM:SS` or `-HH:MM:SS`; the zero offset is `+00:00:00`.
impl fmt::Display for UtcOffset {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        let sign = if self.is_negative() { '-' } else { '+' };
        write!(
            f,
            "{sign}{:02}:{:02}:{:02}",
            self.hours.unsigned_abs(),
            self.minutes.unsigned_abs(),
            self.seconds.unsigned_abs()
        )
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn displays_one_sign_for_all_fields() {
        for (fields, text) in [
            ((0, 0, 0), "+00:00:00"),
            ((1, 0, 0), "+01:00:00"),
            ((-5, -30, 0), "-05:30:00"),
            ((0, -30, 0), "-00:30:00"),
            ((0, 0, -1), "-00:00:01"),
            ((25, 59, 59), "+25:59:59"),
            ((-25, -59, -59), "-25:59:59"),
        ] {
            let (h, m, s) = fields;
            // SAFETY: every test offset is in range.
            let offset = unsafe { UtcOffset::__from_hms_unchecked(h, m, s) };
            assert_eq!(offset.to_string(), text);
            assert_eq!(offset.as_hms(), fields);
            assert_eq!(offset.is_utc(), fields == (0, 0, 0));
        }
    }
}
