//! `format_description!` through rustc: the constant slice it expands to,
//! compared with the same items built by hand from the runtime's types, for
//! both language versions, every component and modifier value, every kind
//! of string literal, the escapes of each version and nested items.

use core::num::NonZeroU16;

use kairon::format_description::modifier::*;
use kairon::format_description::{BorrowedFormatItem as Item, Component};
use kairon_macros::format_description;

/// Expands `format_description!` on each input and compares the slice with
/// the expected items, built in a constant so that nested references to
/// records need no temporaries.
macro_rules! assert_items {
    ($( ($($input:tt)*) => [$($expected:expr),* $(,)?] ),* $(,)?) => {
        $({
            const EXPECTED: &[Item<'static>] = &[$($expected),*];
            assert_eq!(
                format_description!($($input)*),
                EXPECTED,
                "format_description!({})",
                stringify!($($input)*)
            );
        })*
    };
}

const fn lit(bytes: &'static [u8]) -> Item<'static> {
    Item::Literal(bytes)
}

const fn comp(component: Component) -> Item<'static> {
    Item::Component(component)
}

const fn ignore(count: u16) -> Item<'static> {
    match NonZeroU16::new(count) {
        Some(count) => comp(Component::Ignore(Ignore::count(count))),
        None => panic!("count must not be zero"),
    }
}

const DAY: Item<'static> = comp(Component::Day(Day::default()));
const MONTH: Item<'static> = comp(Component::Month(Month::default()));
const YEAR: Item<'static> = comp(Component::Year(Year::default()));
const HOUR: Item<'static> = comp(Component::Hour(Hour::default()));
const MINUTE: Item<'static> = comp(Component::Minute(Minute::default()));

#[test]
fn every_component_with_its_defaults() {
    assert_items! {
        ("[day]") => [comp(Component::Day(Day { padding: Padding::Zero }))],
        ("[month]") => [comp(Component::Month(Month {
            padding: Padding::Zero,
            repr: MonthRepr::Numerical,
            case_sensitive: true,
        }))],
        ("[ordinal]") => [comp(Component::Ordinal(Ordinal { padding: Padding::Zero }))],
        ("[weekday]") => [comp(Component::Weekday(Weekday {
            repr: WeekdayRepr::Long,
            one_indexed: true,
            case_sensitive: true,
        }))],
        ("[week_number]") => [comp(Component::WeekNumber(WeekNumber {
            padding: Padding::Zero,
            repr: WeekNumberRepr::Iso,
        }))],
        ("[year]") => [comp(Component::Year(Year {
            padding: Padding::Zero,
            repr: YearRepr::Full,
            iso_week_based: false,
            sign_is_mandatory: false,
        }))],
        ("[hour]") => [comp(Component::Hour(Hour {
            padding: Padding::Zero,
            is_12_hour_clock: false,
        }))],
        ("[minute]") => [comp(Component::Minute(Minute { padding: Padding::Zero }))],
        ("[period]") => [comp(Component::Period(Period {
            is_uppercase: true,
            case_sensitive: true,
        }))],
        ("[second]") => [comp(Component::Second(Second { padding: Padding::Zero }))],
        ("[subsecond]") => [comp(Component::Subsecond(Subsecond {
            digits: SubsecondDigits::OneOrMore,
        }))],
        ("[offset_hour]") => [comp(Component::OffsetHour(OffsetHour {
            sign_is_mandatory: false,
            padding: Padding::Zero,
        }))],
        ("[offset_minute]") => [comp(Component::OffsetMinute(OffsetMinute {
            padding: Padding::Zero,
        }))],
        ("[offset_second]") => [comp(Component::OffsetSecond(OffsetSecond {
            padding: Padding::Zero,
        }))],
        ("[ignore count:1]") => [ignore(1)],
        ("[unix_timestamp]") => [comp(Component::UnixTimestamp(UnixTimestamp {
            precision: UnixTimestampPrecision::Second,
            sign_is_mandatory: false,
        }))],
        ("[end]") => [comp(Component::End(End::default()))],
    }
}

#[test]
fn every_modifier_value() {
    assert_items! {
        ("[day padding:space]") => [comp(Component::Day(Day { padding: Padding::Space }))],
        ("[day padding:none]") => [comp(Component::Day(Day { padding: Padding::None }))],
        ("[month padding:space repr:long case_sensitive:false]") => [
            comp(Component::Month(Month {
                padding: Padding::Space,
                repr: MonthRepr::Long,
                case_sensitive: false,
            })),
        ],
        ("[month repr:short padding:none]") => [comp(Component::Month(Month {
            padding: Padding::None,
            repr: MonthRepr::Short,
            case_sensitive: true,
        }))],
        ("[ordinal padding:none]") => [comp(Component::Ordinal(Ordinal { padding: Padding::None }))],
        ("[weekday repr:short one_indexed:false case_sensitive:false]") => [
            comp(Component::Weekday(Weekday {
                repr: WeekdayRepr::Short,
                one_indexed: false,
                case_sensitive: false,
            })),
        ],
        ("[weekday repr:sunday]") => [comp(Component::Weekday(Weekday {
            repr: WeekdayRepr::Sunday,
            ..Weekday::default()
        }))],
        ("[weekday repr:monday one_indexed:true]") => [comp(Component::Weekday(Weekday {
            repr: WeekdayRepr::Monday,
            ..Weekday::default()
        }))],
        ("[week_number padding:space repr:sunday]") => [comp(Component::WeekNumber(WeekNumber {
            padding: Padding::Space,
            repr: WeekNumberRepr::Sunday,
        }))],
        ("[week_number repr:monday]") => [comp(Component::WeekNumber(WeekNumber {
            padding: Padding::Zero,
            repr: WeekNumberRepr::Monday,
        }))],
        ("[year padding:none repr:century base:iso_week sign:mandatory]") => [
            comp(Component::Year(Year {
                padding: Padding::None,
                repr: YearRepr::Century,
                iso_week_based: true,
                sign_is_mandatory: true,
            })),
        ],
        ("[year repr:last_two base:calendar sign:automatic]") => [comp(Component::Year(Year {
            repr: YearRepr::LastTwo,
            ..Year::default()
        }))],
        ("[hour padding:space repr:12]") => [comp(Component::Hour(Hour {
            padding: Padding::Space,
            is_12_hour_clock: true,
        }))],
        ("[hour repr:24]") => [HOUR],
        ("[minute padding:none]") => [comp(Component::Minute(Minute { padding: Padding::None }))],
        ("[period case:lower case_sensitive:false]") => [comp(Component::Period(Period {
            is_uppercase: false,
            case_sensitive: false,
        }))],
        ("[period case:upper]") => [comp(Component::Period(Period::default()))],
        ("[second padding:space]") => [comp(Component::Second(Second { padding: Padding::Space }))],
        ("[offset_hour sign:mandatory padding:none]") => [comp(Component::OffsetHour(OffsetHour {
            sign_is_mandatory: true,
            padding: Padding::None,
        }))],
        ("[offset_minute padding:space]") => [comp(Component::OffsetMinute(OffsetMinute {
            padding: Padding::Space,
        }))],
        ("[offset_second padding:none]") => [comp(Component::OffsetSecond(OffsetSecond {
            padding: Padding::None,
        }))],
        ("[ignore count:65535]") => [ignore(65535)],
        ("[ignore count:+5]") => [ignore(5)],
        ("[ignore count:007]") => [ignore(7)],
        ("[unix_timestamp precision:millisecond sign:mandatory]") => [
            comp(Component::UnixTimestamp(UnixTimestamp {
                precision: UnixTimestampPrecision::Millisecond,
                sign_is_mandatory: true,
            })),
        ],
        ("[unix_timestamp precision:microsecond]") => [comp(Component::UnixTimestamp(UnixTimestamp {
            precision: UnixTimestampPrecision::Microsecond,
            sign_is_mandatory: false,
        }))],
        ("[unix_timestamp precision:nanosecond]") => [comp(Component::UnixTimestamp(UnixTimestamp {
            precision: UnixTimestampPrecision::Nanosecond,
            sign_is_mandatory: false,
        }))],
    }
}

#[test]
fn every_subsecond_width() {
    const fn digits(digits: SubsecondDigits) -> Item<'static> {
        comp(Component::Subsecond(Subsecond { digits }))
    }
    assert_items! {
        ("[subsecond digits:1]") => [digits(SubsecondDigits::One)],
        ("[subsecond digits:2]") => [digits(SubsecondDigits::Two)],
        ("[subsecond digits:3]") => [digits(SubsecondDigits::Three)],
        ("[subsecond digits:4]") => [digits(SubsecondDigits::Four)],
        ("[subsecond digits:5]") => [digits(SubsecondDigits::Five)],
        ("[subsecond digits:6]") => [digits(SubsecondDigits::Six)],
        ("[subsecond digits:7]") => [digits(SubsecondDigits::Seven)],
        ("[subsecond digits:8]") => [digits(SubsecondDigits::Eight)],
        ("[subsecond digits:9]") => [digits(SubsecondDigits::Nine)],
        ("[subsecond digits:1+]") => [digits(SubsecondDigits::OneOrMore)],
    }
}

#[test]
fn names_keys_and_values_ignore_case_and_the_last_repeated_key_wins() {
    assert_items! {
        ("[DAY]") => [DAY],
        ("[Day Padding:ZERO]") => [DAY],
        ("[MONTH REPR:Long CASE_SENSITIVE:False]") => [comp(Component::Month(Month {
            repr: MonthRepr::Long,
            case_sensitive: false,
            ..Month::default()
        }))],
        ("[day padding:space padding:none]") => [comp(Component::Day(Day { padding: Padding::None }))],
        ("[ignore count:3 count:4]") => [ignore(4)],
        // Whitespace around the name and between modifiers.
        ("[ year ]") => [YEAR],
        ("[hour\trepr:12\n padding:none]") => [comp(Component::Hour(Hour {
            padding: Padding::None,
            is_12_hour_clock: true,
        }))],
    }
}

#[test]
fn literals_stay_separate_items_around_components() {
    assert_items! {
        ("") => [],
        ("plain text") => [lit(b"plain text")],
        ("[year]-[month]-[day]") => [YEAR, lit(b"-"), MONTH, lit(b"-"), DAY],
        ("[hour]:[minute]") => [HOUR, lit(b":"), MINUTE],
        // A closing bracket outside brackets is text in both versions.
        ("a]b") => [lit(b"a]b")],
        (version = 2, "a]b") => [lit(b"a]b")],
        ("[day]]") => [DAY, lit(b"]")],
        // Non-ASCII text is kept as its UTF-8 bytes.
        ("é [day] ü") => [lit("é ".as_bytes()), DAY, lit(" ü".as_bytes())],
        ("  ") => [lit(b"  ")],
    }
}

#[test]
fn every_kind_of_string_literal() {
    assert_items! {
        // Rust's escapes are resolved before the description is read.
        ("[day]\n\t\u{e9}\x41") => [DAY, lit(b"\n\t\xc3\xa9A")],
        (r"[day]\n") => [DAY, lit(b"\\n")],
        (r#"[day]"x""#) => [DAY, lit(b"\"x\"")],
        (b"[day]") => [DAY],
        // A byte string need not be UTF-8.
        (b"[day]\xff\x00") => [DAY, lit(b"\xff\x00")],
        (br"\xff[day]") => [lit(b"\\xff"), DAY],
        (br#"[day]"#) => [DAY],
        (version = 2, b"\xfe\\[[day]") => [lit(b"\xfe"), lit(b"["), DAY],
        (version = 2, br"a\]") => [lit(b"a"), lit(b"]")],
    }
}

#[test]
fn version_1_escapes() {
    assert_items! {
        // `[[` is one opening bracket of text; `]` needs no escape.
        ("a[[b") => [lit(b"a"), lit(b"["), lit(b"b")],
        ("[[year]") => [lit(b"["), lit(b"year]")],
        ("[[[day]") => [lit(b"["), DAY],
        (version = 1, "[[") => [lit(b"[")],
        // A backslash is ordinary text.
        (r"a\b") => [lit(b"a\\b")],
        (r"\[day]") => [lit(b"\\"), DAY],
    }
}

#[test]
fn version_2_escapes() {
    assert_items! {
        // Each escape is its own literal item.
        (version = 2, r"a\[b") => [lit(b"a"), lit(b"["), lit(b"b")],
        (version = 2, r"\]") => [lit(b"]")],
        (version = 2, r"\\") => [lit(b"\\")],
        (version = 2, r"x\\\[\]y") => [lit(b"x"), lit(b"\\"), lit(b"["), lit(b"]"), lit(b"y")],
        (version = 2, r"\[[day]\]") => [lit(b"["), DAY, lit(b"]")],
        // Escapes inside a nested description are its literal text.
        (version = 2, r"[optional [\[]]") => [Item::Optional(&lit(b"["))],
        (version = 2, r"[optional [\[[day]\]]]") => [
            Item::Optional(&Item::Compound(&[lit(b"["), DAY, lit(b"]")])),
        ],
    }
}

#[test]
fn optional_items() {
    assert_items! {
        ("[optional [x]]") => [Item::Optional(&lit(b"x"))],
        ("a[optional [b]]") => [lit(b"a"), Item::Optional(&lit(b"b"))],
        ("[optional [x] ]") => [Item::Optional(&lit(b"x"))],
        // One item stands alone; several become a compound; none an empty one.
        (version = 2, "[optional [[year]]]") => [Item::Optional(&YEAR)],
        (version = 2, "[optional [:[minute]]]") => [
            Item::Optional(&Item::Compound(&[lit(b":"), MINUTE])),
        ],
        ("[optional [ - ]]") => [Item::Optional(&Item::Compound(&[lit(b" "), lit(b"-"), lit(b" ")]))],
        ("[optional []]") => [Item::Optional(&Item::Compound(&[]))],
        // Version 1 needs a space before a nested component (`[[` escapes).
        ("[optional [ [year]]]") => [Item::Optional(&Item::Compound(&[lit(b" "), YEAR]))],
        (version = 2, "[optional [[optional [[day]]]]]") => [
            Item::Optional(&Item::Optional(&DAY)),
        ],
    }
}

#[test]
fn first_items() {
    assert_items! {
        ("[first [a] [b]]") => [Item::First(&[lit(b"a"), lit(b"b")])],
        ("[first [a][b]]") => [Item::First(&[lit(b"a"), lit(b"b")])],
        ("[first ]") => [Item::First(&[])],
        ("[first [x]]") => [Item::First(&[lit(b"x")])],
        (version = 2, "[first [[day]] [[hour repr:12]:[minute]] []]") => [Item::First(&[
            DAY,
            Item::Compound(&[
                comp(Component::Hour(Hour { padding: Padding::Zero, is_12_hour_clock: true })),
                lit(b":"),
                MINUTE,
            ]),
            Item::Compound(&[]),
        ])],
    }
}

#[test]
fn deeply_nested_items() {
    assert_items! {
        (version = 2, "<[first [[optional [[first [[optional [x[day]]]] []]]]] [y]]>") => [
            lit(b"<"),
            Item::First(&[
                Item::Optional(&Item::First(&[
                    Item::Optional(&Item::Compound(&[lit(b"x"), DAY])),
                    Item::Compound(&[]),
                ])),
                lit(b"y"),
            ]),
            lit(b">"),
        ],
        (version = 2,
         "[optional [[optional [[optional [[optional [[optional [[optional [[end]]]]]]]]]]]]]") => [
            Item::Optional(&Item::Optional(&Item::Optional(&Item::Optional(&Item::Optional(
                &Item::Optional(&comp(Component::End(End::default()))),
            ))))),
        ],
    }
}

#[test]
fn both_versions_read_components_alike() {
    assert_eq!(
        format_description!("[year repr:last_two]-[month repr:short]"),
        format_description!(version = 2, "[year repr:last_two]-[month repr:short]"),
    );
    assert_eq!(
        format_description!("[ignore count:9][end]"),
        format_description!(version = 2, "[ignore count:9][end]"),
    );
    // No version argument is version 1.
    assert_eq!(
        format_description!("a[[b[day]"),
        format_description!(version = 1, "a[[b[day]"),
    );
}

/// The expansion is a constant expression of type
/// `&[BorrowedFormatItem<'_>]`, usable in `const` and `static` items.
const DATE_DESCRIPTION: &[Item<'_>] = format_description!("[year]-[month]-[day]");
static TIME_DESCRIPTION: &[Item<'static>] = format_description!(version = 2, "[hour]:[minute]");

#[test]
fn usable_in_constants() {
    assert_eq!(DATE_DESCRIPTION, &[YEAR, lit(b"-"), MONTH, lit(b"-"), DAY]);
    assert_eq!(TIME_DESCRIPTION, &[HOUR, lit(b":"), MINUTE]);
    const fn length(items: &[Item<'_>]) -> usize {
        items.len()
    }
    const LENGTH: usize = length(format_description!("[first [a] [b]][optional [c]]"));
    assert_eq!(LENGTH, 2);
    let description: &'static [Item<'static>] = format_description!("[day]");
    assert_eq!(description, &[DAY]);
}
