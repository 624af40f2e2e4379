//! Date-times: a date and a time, optionally at an offset from UTC.

use core::fmt;

use crate::{Date, Time, UtcOffset};

/// A date and a time of day, with no offset.
#[derive(Debug, Clone, Copy, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct PrimitiveDateTime {
    date: Date,
    time: Time,
}

impl PrimitiveDateTime {
    /// Joins a date and a time.
    pub const fn new(date: Date, time: Time) -> PrimitiveDateTime {
        PrimitiveDateTime { date, time }
    }

    /// The date.
    pub const fn date(self) -> Date {
        self.date
    }

    /// The time of day.
    pub const fn time(self) -> Time {
        self.time
    }

    /// Places this local date-time at `offset` from UTC.
    pub const fn assume_offset(self, offset: UtcOffset) -> OffsetDateTime {
        OffsetDateTime {
            local: self,
            offset,
        }
    }
}

/// `YYYY-MM-DD HH:MM:SS`, each part as it displays alone.
impl fmt::Display for PrimitiveDateTime {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "{} {}", self.date, self.time)
    }
}

/// A date and a time of day as read at an offset from UTC.
///
/// Equality compares the local date-time and the offset as written, not the
/// instant they denote: 12:00 at +01:00 and 11:00 at UTC are not equal here.
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
pub struct OffsetDateTime {
    local: PrimitiveDateTime,
    offset: UtcOffset,
}

impl OffsetDateTime {
    /// The local date.
    pub const fn date(self) -> Date {
        self.local.date
    }

    /// The local time of day.
    pub const fn time(self) -> Time {
        self.local.time
    }

    /// The offset from UTC.
    pub const fn offset(self) -> UtcOffset {
        self.offset
    }

    /// The local date and time without the offset.
    pub const fn local(self) -> PrimitiveDateTime {
        self.local
    }
}

/// `YYYY-MM-DD HH:MM:SS ±HH:MM:SS`, each part as it displays alone.
impl fmt::Display for OffsetDateTime {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "{} {}", self.local, self.offset)
    }
}
