// The value macros' usual slips: rustc's error, then the tool's help.
use kairon::{Date, OffsetDateTime, PrimitiveDateTime, Time, UtcOffset};
use kairon_macros::{date, datetime, offset, time};

// A keyword or spacing the grammar requires: sure fixes.
const UTC_CASE: UtcOffset = offset!(Utc);
const PERIOD_CASE: Time = time!(2:30 Pm);
const WEEK_GLUED: Date = date!(2024-W11-5);
const WEEK_LOWER: Date = date!(2024-w11-5);
const WEEK_LETTER: Date = date!(2024-w 11-5);
const PERIOD_GLUED: Time = time!(2pm);
const SECOND_GLUED: Time = time!(11:59:59.5PM);
const WITH_T: PrimitiveDateTime = datetime!(2024-01-01T00:00);
const WEEK_WITH_T: PrimitiveDateTime = datetime!(2024-W 11-5t9:30);
const SPACED_T: PrimitiveDateTime = datetime!(2024-01-01 T10:00);
const OFFSET_CASE: OffsetDateTime = datetime!(2024-01-01 9:00 Utc);

// A number: guesses, and a choice.
const NO_SIGN: UtcOffset = offset!(5:30);
const NO_SIGN_AFTER_TIME: OffsetDateTime = datetime!(2024-01-01 0:00 5);
const HOUR_ZERO: Time = time!(0:30 am);
const PAST_DAY: Time = time!(13 pm);
const PAST_DAY_MINUTES: Time = time!(13:05 PM);

// Past the end of a month, a year, a week: notes.
const FEBRUARY: Date = date!(2023-02-29);
const LEAP_FEBRUARY: Date = date!(2024-02-30);
const APRIL: Date = date!(2024-04-31);
const ORDINAL: Date = date!(2023-366);
const WEEK: Date = date!(2021-W 53-1);
const WEEKDAY: Date = date!(2024-W 01-8);

// Too short.
const HOUR_ALONE: Time = time!(12);
const DATE_ALONE: PrimitiveDateTime = datetime!(2024-01-01);

// No help: the slip is not one of these.
const YEAR: Date = date!(10000-01-01);
const SUFFIX: Date = date!(2024u16-01-01);
const DAY_ZERO: Date = date!(2024-01-00);
const DATE_WITH_T: Date = date!(2024-01-01T00:00);
const OTHER_WORD: UtcOffset = offset!(Gmt);
const HUGE_DAY: Date = date!(2024-01-99999999999);
