//! Times of day with nanosecond precision.

use core::fmt;

/// A time of day on the 24-hour clock, to the nanosecond.
///
/// Times compare chronologically.
#[derive(Debug, Clone, Copy, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct Time {
    // Field order gives the chronological ordering of the derives.
    hour: u8,
    minute: u8,
    second: u8,
    nanosecond: u32,
}

impl Time {
    /// Makes a time from its fields without checking them. This is the
    /// constructor that `time!` expands to, after it has checked the time
    /// itself.
    ///
    /// # Safety
    ///
    /// `hour` must be below 24, `minute` and `second` below 60 and
    /// `nanosecond` below 1 000 000 000. Debug builds assert this, so an
    /// out-of-range constant fails to evaluate.
    #[doc(hidden)]
    pub const unsafe fn __from_hms_nanos_unchecked(
        hour: u8,
        minute: u8,
        second: u8,
        nanosecond: u32,
    ) -> Time {
        debug_assert!(hour < 24, "hour out of range");
        debug_assert!(minute < 60, "minute out of range");
        debug_assert!(second < 60, "second out of range");
        debug_assert!(nanosecond < 1_000_000_000, "nanosecond out of range");
        Time {
            hour,
            minute,
            second,
            nanosecond,
        }
    }

    /// The hour, 0 to 23.
    pub const fn hour(self) -> u8 {
        self.hour
    }

    /// The minute within the hour, 0 to 59.
    pub const fn minute(self) -> u8 {
        self.minute
    }

    /// The second within the minute, 0 to 59.
    pub const fn second(self) -> u8 {
        self.second
    }

    /// The nanosecond within the second, 0 to 999 999 999.
    pub const fn nanosecond(self) -> u32 {
        self.nanosecond
    }

    /// The hour, minute and second.
    pub const fn as_hms(self) -> (u8, u8, u8) {
        (self.hour, self.minute, self.second)
    }

    /// The hour, minute, second and nanosecond.
    pub const fn as_hms_nano(self) -> (u8, u8, u8, u32) {
        (self.hour, self.minute, self.second, self.nanosecond)
    }
}

/// `HH:MM:SS`, followed by the fraction of the second without trailing
/// zeros when it is not zero (`14:30:05.25`).
impl fmt::Display for Time {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "{:02}:{:02}:{:02}", self.hour, self.minute, self.second)?;
        if self.nanosecond != 0 {
            let mut digits = 9;
            let mut fraction = self.nanosecond;
            while fraction % 10 == 0 {
                fraction /= 10;
                digits -= 1;
            }
            write!(f, ".{fraction:0digits$}")?;
        }
        Ok(())
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn displays_the_fraction_without_trailing_zeros() {
        for (fields, text) in [
            ((0, 0, 0, 0), "00:00:00"),
            ((14, 30, 5, 250_000_000), "14:30:05.25"),
            ((23, 59, 59, 999_999_999), "23:59:59.999999999"),
            ((1, 2, 3, 1), "01:02:03.000000001"),
            ((1, 2, 3, 10_000), "01:02:03.00001"),
        ] {
            let (h, m, s, n) = fields;
            // SAFETY: every test time is in range.
            let time = unsafe { Time::__from_hms_nanos_unchecked(h, m, s, n) };
            assert_eq!(time.to_string(), text);
            assert_eq!(time.as_hms_nano(), fields);
        }
    }
}
