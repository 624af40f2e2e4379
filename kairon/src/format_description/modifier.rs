//! The modifier records of the format-description components and the
//! enums of their values.
//!
//! Every record has an inherent `const fn default()` with the values a
//! component takes when a modifier is not written, and public fields, so
//! that generated code can build a record in a constant by starting from
//! the default and assigning each field.

use core::num::NonZeroU16;

/// Declares a modifier record with public fields and its inherent
/// `const fn default()`.
macro_rules! record {
    (
        $(#[$attr:meta])*
        $name:ident { $($(#[$field_attr:meta])* $field:ident: $ty:ty = $default:expr,)* }
    ) => {
        $(#[$attr])*
        #[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
        pub struct $name {
            $($(#[$field_attr])* pub $field: $ty,)*
        }

        impl $name {
            /// The record with every modifier at its default.
            #[allow(clippy::should_implement_trait, clippy::new_without_default)]
            pub const fn default() -> Self {
                Self { $($field: $default,)* }
            }
        }
    };
}

record! {
    /// Modifiers of the day of the month.
    Day {
        /// Padding to two digits.
        padding: Padding = Padding::Zero,
    }
}

record! {
    /// Modifiers of the month.
    Month {
        /// Padding to two digits, for the numerical form.
        padding: Padding = Padding::Zero,
        /// Number or name.
        repr: MonthRepr = MonthRepr::Numerical,
        /// Whether parsing a name is case-sensitive.
        case_sensitive: bool = true,
    }
}

record! {
    /// Modifiers of the day of the year.
    Ordinal {
        /// Padding to three digits.
        padding: Padding = Padding::Zero,
    }
}

record! {
    /// Modifiers of the day of the week.
    Weekday {
        /// Name or number, and where the week starts.
        repr: WeekdayRepr = WeekdayRepr::Long,
        /// Whether the numerical forms count from 1 rather than 0.
        one_indexed: bool = true,
        /// Whether parsing a name is case-sensitive.
        case_sensitive: bool = true,
    }
}

record! {
    /// Modifiers of the week of the year.
    WeekNumber {
        /// Padding to two digits.
        padding: Padding = Padding::Zero,
        /// Which week numbering.
        repr: WeekNumberRepr = WeekNumberRepr::Iso,
    }
}

record! {
    /// Modifiers of the year.
    Year {
        /// Padding to four digits (two for the shortened forms).
        padding: Padding = Padding::Zero,
        /// The whole year or a part of it.
        repr: YearRepr = YearRepr::Full,
        /// Whether this is the year of the ISO week date.
        iso_week_based: bool = false,
        /// Whether a `+` is written before positive years.
        sign_is_mandatory: bool = false,
    }
}

record! {
    /// Modifiers of the hour.
    Hour {
        /// Padding to two digits.
        padding: Padding = Padding::Zero,
        /// Whether the hour is on the 12-hour clock.
        is_12_hour_clock: bool = false,
    }
}

record! {
    /// Modifiers of the minute.
    Minute {
        /// Padding to two digits.
        padding: Padding = Padding::Zero,
    }
}

record! {
    /// Modifiers of the AM/PM marker.
    Period {
        /// Whether the marker is written in upper case.
        is_uppercase: bool = true,
        /// Whether parsing the marker is case-sensitive.
        case_sensitive: bool = true,
    }
}

record! {
    /// Modifiers of the second.
    Second {
        /// Padding to two digits.
        padding: Padding = Padding::Zero,
    }
}

record! {
    /// Modifiers of the fraction of the second.
    Subsecond {
        /// How many digits.
        digits: SubsecondDigits = SubsecondDigits::OneOrMore,
    }
}

record! {
    /// Modifiers of the hours of a UTC offset.
    OffsetHour {
        /// Whether a `+` is written before positive offsets.
        sign_is_mandatory: bool = false,
        /// Padding to two digits.
        padding: Padding = Padding::Zero,
    }
}

record! {
    /// Modifiers of the minutes of a UTC offset.
    OffsetMinute {
        /// Padding to two digits.
        padding: Padding = Padding::Zero,
    }
}

record! {
    /// Modifiers of the seconds of a UTC offset.
    OffsetSecond {
        /// Padding to two digits.
        padding: Padding = Padding::Zero,
    }
}

record! {
    /// Modifiers of the Unix timestamp.
    UnixTimestamp {
        /// The unit counted.
        precision: UnixTimestampPrecision = UnixTimestampPrecision::Second,
        /// Whether a `+` is written before positive timestamps.
        sign_is_mandatory: bool = false,
    }
}

record! {
    /// The end of the input; it has no modifiers.
    End {}
}

/// Modifiers of the ignored bytes. The count has no default, so this record
/// is made with [`Ignore::count`].
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
pub struct Ignore {
    /// How many bytes are skipped.
    pub count: NonZeroU16,
}

impl Ignore {
    /// Skips `count` bytes.
    pub const fn count(count: NonZeroU16) -> Ignore {
        Ignore { count }
    }
}

/// How a number is padded to its width.
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
pub enum Padding {
    /// With leading spaces.
    Space,
    /// With leading zeros.
    Zero,
    /// Not at all.
    None,
}

/// How a month is written.
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
pub enum MonthRepr {
    /// As its number, January being 1.
    Numerical,
    /// As its full name.
    Long,
    /// As its abbreviated name.
    Short,
}

/// How a day of the week is written.
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
pub enum WeekdayRepr {
    /// As its abbreviated name.
    Short,
    /// As its full name.
    Long,
    /// As a number in a week that starts on Sunday.
    Sunday,
    /// As a number in a week that starts on Monday.
    Monday,
}

/// Which week numbering a week number follows.
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
pub enum WeekNumberRepr {
    /// ISO 8601 weeks: week 1 contains January 4.
    Iso,
    /// Weeks starting on Sunday; week 1 starts on the first Sunday.
    Sunday,
    /// Weeks starting on Monday; week 1 starts on the first Monday.
    Monday,
}

/// How much of the year is written.
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
pub enum YearRepr {
    /// The whole year.
    Full,
    /// The year divided by 100.
    Century,
    /// The last two digits.
    LastTwo,
}

/// How many digits of the fraction of a second are written.
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
pub enum SubsecondDigits {
    /// Exactly one digit.
    One,
    /// Exactly two digits.
    Two,
    /// Exactly three digits.
    Three,
    /// Exactly four digits.
    Four,
    /// Exactly five digits.
    Five,
    /// Exactly six digits.
    Six,
    /// Exactly seven digits.
    Seven,
    /// Exactly eight digits.
    Eight,
    /// Exactly nine digits.
    Nine,
    /// As many digits as needed, at least one.
    OneOrMore,
}

/// The unit of a Unix timestamp.
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
pub enum UnixTimestampPrecision {
    /// Seconds.
    Second,
    /// Milliseconds.
    Millisecond,
    /// Microseconds.
    Microsecond,
    /// Nanoseconds.
    Nanosecond,
}
