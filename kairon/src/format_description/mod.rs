//! Format descriptions as `format_description!` builds them: a constant
//! slice of [`BorrowedFormatItem`]s, each a literal, a [`Component`] with
//! its modifiers, or a nesting of items.

use core::fmt;

pub mod modifier;

/// One item of a format description, borrowing its literal bytes and the
/// items nested in it.
#[derive(Clone, Copy, PartialEq, Eq, Hash)]
pub enum BorrowedFormatItem<'a> {
    /// Bytes that are formatted and parsed as they are.
    Literal(&'a [u8]),
    /// A component of a date, time or offset.
    Component(Component),
    /// A sequence of items, all of which apply in order.
    Compound(&'a [BorrowedFormatItem<'a>]),
    /// An item that may be absent when parsing.
    Optional(&'a BorrowedFormatItem<'a>),
    /// Alternatives of which the first that parses is taken.
    First(&'a [BorrowedFormatItem<'a>]),
}

/// Literals show as byte strings (`Literal(b"-")`) rather than lists of
/// numbers; the other variants show as derived.
impl fmt::Debug for BorrowedFormatItem<'_> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            Self::Literal(bytes) => write!(f, "Literal(b\"{}\")", bytes.escape_ascii()),
            Self::Component(component) => f.debug_tuple("Component").field(component).finish(),
            Self::Compound(items) => f.debug_tuple("Compound").field(items).finish(),
            Self::Optional(item) => f.debug_tuple("Optional").field(item).finish(),
            Self::First(items) => f.debug_tuple("First").field(items).finish(),
        }
    }
}

/// A component of a format description, with the modifiers that say how it
/// is written and read.
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
pub enum Component {
    /// Day of the month.
    Day(modifier::Day),
    /// Month of the year.
    Month(modifier::Month),
    /// Day of the year.
    Ordinal(modifier::Ordinal),
    /// Day of the week.
    Weekday(modifier::Weekday),
    /// Week of the year.
    WeekNumber(modifier::WeekNumber),
    /// Year.
    Year(modifier::Year),
    /// Hour of the day.
    Hour(modifier::Hour),
    /// Minute of the hour.
    Minute(modifier::Minute),
    /// AM or PM.
    Period(modifier::Period),
    /// Second of the minute.
    Second(modifier::Second),
    /// Fraction of the second.
    Subsecond(modifier::Subsecond),
    /// Hours of the UTC offset.
    OffsetHour(modifier::OffsetHour),
    /// Minutes of the UTC offset past its hours.
    OffsetMinute(modifier::OffsetMinute),
    /// Seconds of the UTC offset past its minutes.
    OffsetSecond(modifier::OffsetSecond),
    /// A number of bytes skipped when parsing.
    Ignore(modifier::Ignore),
    /// Seconds (or a finer unit) since the Unix epoch.
    UnixTimestamp(modifier::UnixTimestamp),
    /// The end of the input.
    End(modifier::End),
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn literals_debug_as_byte_strings() {
        const NESTED: BorrowedFormatItem<'static> = BorrowedFormatItem::Literal(b"a\n\xff");
        let items = [
            BorrowedFormatItem::Literal(b"-"),
            BorrowedFormatItem::Optional(&NESTED),
            BorrowedFormatItem::Compound(&[]),
        ];
        assert_eq!(
            format!("{items:?}"),
            r#"[Literal(b"-"), Optional(Literal(b"a\n\xff")), Compound([])]"#
        );
    }
}
