//! Calendar dates, stored the way the `date!` macro hands them over: a year
//! and a day of that year.

use core::fmt;

/// Days before the first of each month in a common year, January first.
const DAYS_BEFORE_MONTH: [u16; 12] = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334];

/// Whether `year` is a leap year of the proleptic Gregorian calendar with
/// astronomical year numbering (year 0 exists and is a leap year).
pub(crate) const fn is_leap_year(year: i32) -> bool {
    year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)
}

/// The number of days in `year`: 365, or 366 in a leap year.
pub(crate) const fn days_in_year(year: i32) -> u16 {
    if is_leap_year(year) {
        366
    } else {
        365
    }
}

/// A date of the proleptic Gregorian calendar, years −9999 to 9999.
///
/// Dates compare chronologically.
#[derive(Debug, Clone, Copy, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct Date {
    // Field order gives the chronological ordering of the derives.
    year: i32,
    ordinal: u16,
}

impl Date {
    /// Makes a date from a year and a day of that year (1 is January 1),
    /// without checking either. This is the constructor that `date!`
    /// expands to, after it has checked the date itself.
    ///
    /// # Safety
    ///
    /// `year` must lie in −9999..=9999 and `ordinal` in
    /// 1..=365, or 1..=366 when `year` is a leap year. Debug builds assert
    /// this, so an out-of-range constant fails to evaluate.
    #[doc(hidden)]
    pub const unsafe fn __from_ordinal_date_unchecked(year: i32, ordinal: u16) -> Date {
        debug_assert!(year >= -9999 && year <= 9999, "year out of range");
        debug_assert!(
            ordinal >= 1 && ordinal <= days_in_year(year),
            "ordinal out of range"
        );
        Date { year, ordinal }
    }

    /// The astronomical year: 1 BC is year 0, 2 BC is year −1.
    pub const fn year(self) -> i32 {
        self.year
    }

    /// The day of the year, from 1 (January 1) to 365 or 366.
    pub const fn ordinal(self) -> u16 {
        self.ordinal
    }

    /// The month, from 1 (January) to 12 (December).
    pub const fn month(self) -> u8 {
        self.month_day().0
    }

    /// The day of the month, from 1 to 31.
    pub const fn day(self) -> u8 {
        self.month_day().1
    }

    /// Whether the date's year is a leap year.
    pub const fn is_in_leap_year(self) -> bool {
        is_leap_year(self.year)
    }

    /// The month and the day of the month, found from the ordinal by
    /// searching backwards for the last month that starts before it.
    pub const fn month_day(self) -> (u8, u8) {
        let leap_day = if is_leap_year(self.year) { 1 } else { 0 };
        let mut month = 12;
        while month > 1 {
            let days_before = DAYS_BEFORE_MONTH[month - 1] + if month > 2 { leap_day } else { 0 };
            if self.ordinal > days_before {
                return (month as u8, (self.ordinal - days_before) as u8);
            }
            month -= 1;
        }
        (1, self.ordinal as u8)
    }
}

/// `YYYY-MM-DD`; a negative year is written with a minus sign and at least
/// four digits (`-0044-03-15`).
impl fmt::Display for Date {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        let sign = if self.year < 0 { "-" } else { "" };
        let (month, day) = self.month_day();
        write!(
            f,
            "{sign}{:04}-{month:02}-{day:02}",
            self.year.unsigned_abs()
        )
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    fn date(year: i32, ordinal: u16) -> Date {
        // SAFETY: every test date is in range.
        unsafe { Date::__from_ordinal_date_unchecked(year, ordinal) }
    }

    #[test]
    fn leap_years_follow_the_gregorian_rule() {
        for (year, leap) in [
            (2024, true),
            (2023, false),
            (2000, true),
            (1900, false),
            (0, true),
            (-1, false),
            (-4, true),
            (-100, false),
            (-400, true),
        ] {
            assert_eq!(is_leap_year(year), leap, "year {year}");
        }
    }

    #[test]
    fn month_and_day_come_from_the_ordinal() {
        // (year, ordinal, month, day): both sides of every month boundary
        // that the leap day moves, in leap and common years, positive and
        // negative.
        for (year, ordinal, month, day) in [
            (2024, 1, 1, 1),
            (2024, 31, 1, 31),
            (2024, 32, 2, 1),
            (2024, 59, 2, 28),
            (2024, 60, 2, 29),
            (2024, 61, 3, 1),
            (2024, 75, 3, 15),
            (2024, 335, 11, 30),
            (2024, 336, 12, 1),
            (2024, 366, 12, 31),
            (2023, 59, 2, 28),
            (2023, 60, 3, 1),
            (2023, 365, 12, 31),
            (1900, 60, 3, 1),
            (2000, 60, 2, 29),
            (0, 60, 2, 29),
            (0, 366, 12, 31),
            (-1, 60, 3, 1),
            (-1, 365, 12, 31),
            (-44, 75, 3, 15),
            (-100, 60, 3, 1),
            (-400, 60, 2, 29),
            (-9999, 1, 1, 1),
            (9999, 365, 12, 31),
        ] {
            let d = date(year, ordinal);
            assert_eq!(
                (d.month(), d.day()),
                (month, day),
                "{year}, ordinal {ordinal}"
            );
        }
    }

    #[test]
    fn every_day_of_a_year_maps_to_the_next_calendar_day() {
        // Walking the ordinals one by one must step the calendar date by
        // exactly one day and end on December 31.
        for year in [2023, 2024, 0, -1, -4] {
            let mut previous = (1, 0);
            for ordinal in 1..=days_in_year(year) {
                let current = date(year, ordinal).month_day();
                let expected_next = if current.1 == 1 {
                    (previous.0 + if ordinal == 1 { 0 } else { 1 }, 1)
                } else {
                    (previous.0, previous.1 + 1)
                };
                assert_eq!(current, expected_next, "{year}, ordinal {ordinal}");
                previous = current;
            }
            assert_eq!(previous, (12, 31), "{year}");
        }
    }

    #[test]
    fn accessors_work_in_constants() {
        const D: Date = unsafe { Date::__from_ordinal_date_unchecked(2024, 60) };
        const MONTH_DAY: (u8, u8) = D.month_day();
        assert_eq!(MONTH_DAY, (2, 29));
    }

    #[test]
    fn displays_as_iso_calendar_date() {
        for (year, ordinal, text) in [
            (2024, 75, "2024-03-15"),
            (7, 1, "0007-01-01"),
            (0, 1, "0000-01-01"),
            (-44, 75, "-0044-03-15"),
            (-9999, 365, "-9999-12-31"),
        ] {
            assert_eq!(date(year, ordinal).to_string(), text);
        }
    }

    #[test]
    fn dates_order_chronologically() {
        assert!(date(-1, 365) < date(0, 1));
        assert!(date(2024, 59) < date(2024, 60));
        assert!(date(2023, 365) < date(2024, 1));
    }
}
