//! Every number the bridge shares with the C++ core: the macros' numbers,
//! the call's status codes and the byte form of token streams, its records
//! and their fields. The C headers `cpp/src/macro_ids.h`, `cpp/src/abi.h`
//! and `cpp/src/host/wire_format.h` define them; a unit test checks each
//! copy here against them.

/// The macros, numbered in the order of registration (`macro_ids.h`).
#[derive(Clone, Copy, Debug)]
#[repr(u32)]
pub(crate) enum Macro {
    Date = 0,
    Datetime = 1,
    Offset = 2,
    Time = 3,
    FormatDescription = 4,
}

/// Status of a call.
pub(crate) const OK: u32 = 0;
pub(crate) const INTERNAL_ERROR: u32 = 1;
pub(crate) const OUT_OF_MEMORY: u32 = 2;

/// The types of a record's fields (`KAIRON_MACROS_WIRE_EACH_FIELD_TYPE`).
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub(crate) enum Field {
    Char = 0,
    Delimiter = 1,
    Spacing = 2,
    Error = 3,
    U32 = 4,
    Span = 5,
    /// A `u32` length, then that many bytes.
    Text = 6,
    /// A `u8` length, then that many bytes.
    Name = 7,
    /// A literal kind, then its value in the kind's width, or a text.
    Literal = 8,
    /// The fields of `FAILURE_FIELDS`.
    Failure = 9,
    /// The fields of `DESCRIPTION_PLACE_FIELDS`.
    DescriptionPlace = 10,
}

impl Field {
    /// The width of a field of fixed width; 0 for one that carries its
    /// length.
    pub(crate) const fn width(self) -> usize {
        match self {
            Field::Char | Field::Delimiter | Field::Spacing | Field::Error => 1,
            Field::U32 | Field::Span => 4,
            Field::Text | Field::Name | Field::Literal => 0,
            Field::Failure | Field::DescriptionPlace => 0,
        }
    }
}

/// Record tags of the byte form, and each record's fields in their order
/// (`KAIRON_MACROS_WIRE_EACH_RECORD`, `KAIRON_MACROS_WIRE_FIELDS_*`).
pub(crate) const CLOSE: u8 = 0;
pub(crate) const OPEN: u8 = 1;
pub(crate) const OPEN_SPANNED: u8 = 2;
pub(crate) const IDENT_MIXED: u8 = 3;
pub(crate) const IDENT_SPANNED: u8 = 4;
pub(crate) const PUNCT_ALONE: u8 = 5;
pub(crate) const PUNCT_JOINT: u8 = 6;
pub(crate) const PUNCT_SPANNED: u8 = 7;
pub(crate) const LITERAL: u8 = 8;
pub(crate) const LITERAL_SPANNED: u8 = 9;
pub(crate) const SUBSPAN: u8 = 10;
pub(crate) const DIAGNOSTIC: u8 = 11;

pub(crate) const OPEN_FIELDS: &[Field] = &[Field::Delimiter];
pub(crate) const OPEN_SPANNED_FIELDS: &[Field] = &[Field::Delimiter, Field::Span, Field::Text];
pub(crate) const IDENT_MIXED_FIELDS: &[Field] = &[Field::Name];
pub(crate) const IDENT_SPANNED_FIELDS: &[Field] = &[Field::Span, Field::Text];
pub(crate) const PUNCT_FIELDS: &[Field] = &[Field::Char];
pub(crate) const PUNCT_SPANNED_FIELDS: &[Field] = &[Field::Span, Field::Char, Field::Spacing];
pub(crate) const LITERAL_FIELDS: &[Field] = &[Field::Literal];
pub(crate) const LITERAL_SPANNED_FIELDS: &[Field] = &[Field::Span, Field::Literal];
pub(crate) const SUBSPAN_FIELDS: &[Field] = &[Field::Span, Field::U32, Field::U32];
pub(crate) const DIAGNOSTIC_FIELDS: &[Field] = &[Field::Failure, Field::DescriptionPlace];
pub(crate) const FAILURE_FIELDS: &[Field] = &[Field::Error, Field::Span, Field::Span, Field::Text];
pub(crate) const DESCRIPTION_PLACE_FIELDS: &[Field] = &[
    Field::Span,
    Field::U32,
    Field::U32,
    Field::U32,
    Field::U32,
    Field::Text,
    Field::Text,
    Field::U32,
    Field::U32,
    Field::Text,
];

/// Every record: its name in the header, its tag and its fields.
#[cfg(test)]
pub(crate) const RECORDS: [(&str, u8, &[Field]); 12] = [
    ("CLOSE", CLOSE, &[]),
    ("OPEN", OPEN, OPEN_FIELDS),
    ("OPEN_SPANNED", OPEN_SPANNED, OPEN_SPANNED_FIELDS),
    ("IDENT_MIXED", IDENT_MIXED, IDENT_MIXED_FIELDS),
    ("IDENT_SPANNED", IDENT_SPANNED, IDENT_SPANNED_FIELDS),
    ("PUNCT_ALONE", PUNCT_ALONE, PUNCT_FIELDS),
    ("PUNCT_JOINT", PUNCT_JOINT, PUNCT_FIELDS),
    ("PUNCT_SPANNED", PUNCT_SPANNED, PUNCT_SPANNED_FIELDS),
    ("LITERAL", LITERAL, LITERAL_FIELDS),
    ("LITERAL_SPANNED", LITERAL_SPANNED, LITERAL_SPANNED_FIELDS),
    ("SUBSPAN", SUBSPAN, SUBSPAN_FIELDS),
    ("DIAGNOSTIC", DIAGNOSTIC, DIAGNOSTIC_FIELDS),
];

/// Where field `index` of a record with `fields` starts, counted from the
/// byte after the tag: every field before it is of fixed width.
pub(crate) const fn offset(fields: &[Field], index: usize) -> usize {
    let mut at = 0;
    let mut i = 0;
    while i < index {
        let width = fields[i].width();
        assert!(width > 0, "a field of no fixed width before it");
        at += width;
        i += 1;
    }
    at
}

/// The bytes of a record after its tag that tell its length: its fields
/// of fixed width up to the first other one, and that one's length (a
/// text's `u32`, a name's `u8`) or kind (a literal's `u8`).
pub(crate) const fn fixed_part(fields: &[Field]) -> usize {
    let mut at = 0;
    let mut i = 0;
    while i < fields.len() {
        let field = fields[i];
        match field {
            Field::Text => return at + 4,
            Field::Name | Field::Literal => return at + 1,
            Field::Failure | Field::DescriptionPlace => panic!("a group of fields"),
            _ => at += field.width(),
        }
        i += 1;
    }
    at
}

/// The number of kinds of failure (`KAIRON_MACROS_EACH_ERROR`).
pub(crate) const ERROR_KIND_COUNT: u8 = 11;

/// Delimiters.
pub(crate) const PARENTHESIS: u8 = 0;
pub(crate) const BRACE: u8 = 1;
pub(crate) const BRACKET: u8 = 2;
pub(crate) const NONE: u8 = 3;

/// Spacing of a punctuation mark.
pub(crate) const ALONE: u8 = 0;
pub(crate) const JOINT: u8 = 1;

/// Literal kinds (`KAIRON_MACROS_EACH_LITERAL_KIND`), and the width of
/// each kind's value by its number: 0 for the kinds that carry text.
pub(crate) const LITERAL_SOURCE: u8 = 0;
pub(crate) const LITERAL_I8: u8 = 1;
pub(crate) const LITERAL_U8: u8 = 2;
pub(crate) const LITERAL_U16: u8 = 3;
pub(crate) const LITERAL_I32: u8 = 4;
pub(crate) const LITERAL_U32: u8 = 5;
#[cfg(test)]
pub(crate) const LITERAL_USIZE: u8 = 6;
pub(crate) const LITERAL_STRING: u8 = 7;
pub(crate) const LITERAL_BYTE_STRING: u8 = 8;
pub(crate) const LITERAL_WIDTHS: [usize; 9] = [0, 1, 1, 2, 4, 4, 8, 0, 0];

/// Span handles.
pub(crate) const SPAN_DEFAULT: u32 = 0;
pub(crate) const SPAN_MIXED_SITE: u32 = 1;
pub(crate) const SPAN_FIRST_INPUT: u32 = 2;
pub(crate) const SPAN_RESOLVED_AT_MIXED_SITE: u32 = 0x8000_0000;

#[cfg(test)]
mod tests {
    use super::*;

    const MACRO_IDS: &str = include_str!("../cpp/src/macro_ids.h");
    const ABI: &str = include_str!("../cpp/src/abi.h");
    const WIRE_FORMAT: &str = include_str!("../cpp/src/host/wire_format.h");

    /// The header without its comments.
    fn code(header: &str) -> String {
        let mut code = String::new();
        let mut rest = header;
        while let Some(start) = rest.find("/*") {
            code.push_str(&rest[..start]);
            let end = rest[start..].find("*/").expect("a closed comment");
            rest = &rest[start + end + 2..];
        }
        code.push_str(rest);
        code
    }

    /// The value the headers give `KAIRON_MACROS_<name>`, as an enumerator
    /// written out (`NAME = 3`) or a macro (`#define NAME 0x80u`).
    fn header_value(name: &str) -> u64 {
        let full = format!("KAIRON_MACROS_{name}");
        let mut found = Vec::new();
        for header in [MACRO_IDS, ABI, WIRE_FORMAT] {
            let code = code(header);
            let words: Vec<&str> = code
                .split(|c: char| c.is_whitespace() || matches!(c, ',' | '{' | '}' | ';'))
                .filter(|w| !w.is_empty())
                .collect();
            for (i, word) in words.iter().enumerate() {
                if *word != full {
                    continue;
                }
                let value = if words.get(i + 1) == Some(&"=") {
                    words.get(i + 2)
                } else if i > 0 && words[i - 1] == "#define" {
                    words.get(i + 1)
                } else {
                    continue;
                };
                let value = value.expect("a value").trim_end_matches('u');
                let parsed = match value.strip_prefix("0x") {
                    Some(hex) => u64::from_str_radix(hex, 16),
                    None => value.parse(),
                };
                found.push(parsed.expect("a number"));
            }
        }
        assert_eq!(found.len(), 1, "{full} must be defined exactly once");
        found[0]
    }

    /// The rows of the list `#define KAIRON_MACROS_<name>(X) X(a, b) ...`
    /// of `header`, each its fields; a row that is another list of the
    /// header (`KAIRON_MACROS_<other>(X)`) stands for that list's rows.
    fn header_list(header: &str, name: &str) -> Vec<Vec<String>> {
        let code = code(header).replace("\\\n", " ");
        let start = format!("#define KAIRON_MACROS_{name}(");
        let line = code
            .lines()
            .find(|line| line.trim_start().starts_with(&start))
            .unwrap_or_else(|| panic!("KAIRON_MACROS_{name} is a list of the header"));
        let line = &line.trim_start()[start.len()..];
        let (parameter, mut body) = line.split_once(')').expect("the list's parameter");
        let mut rows = Vec::new();
        while let Some(open) = body.find('(') {
            let head = body[..open].trim();
            let close = open + body[open..].find(')').expect("a closed row");
            let fields: Vec<String> = body[open + 1..close]
                .split(',')
                .map(|field| field.trim().to_owned())
                .collect();
            if head == parameter {
                rows.push(fields);
            } else {
                let other = head
                    .strip_prefix("KAIRON_MACROS_")
                    .expect("a list of the header");
                rows.extend(header_list(header, other));
            }
            body = &body[close + 1..];
        }
        assert!(
            body.trim().is_empty(),
            "KAIRON_MACROS_{name} ends in {body:?}"
        );
        rows
    }

    #[test]
    fn every_number_matches_the_c_headers() {
        let numbers: &[(&str, u64)] = &[
            ("OK", OK.into()),
            ("INTERNAL_ERROR", INTERNAL_ERROR.into()),
            ("OUT_OF_MEMORY", OUT_OF_MEMORY.into()),
            ("PARENTHESIS", PARENTHESIS.into()),
            ("BRACE", BRACE.into()),
            ("BRACKET", BRACKET.into()),
            ("NONE", NONE.into()),
            ("DELIMITER_COUNT", 4),
            ("ALONE", ALONE.into()),
            ("JOINT", JOINT.into()),
            ("SPACING_COUNT", 2),
            ("SPAN_DEFAULT", SPAN_DEFAULT.into()),
            ("SPAN_MIXED_SITE", SPAN_MIXED_SITE.into()),
            ("SPAN_FIRST_INPUT", SPAN_FIRST_INPUT.into()),
            (
                "SPAN_RESOLVED_AT_MIXED_SITE",
                SPAN_RESOLVED_AT_MIXED_SITE.into(),
            ),
        ];
        for &(name, value) in numbers {
            assert_eq!(header_value(name), value, "KAIRON_MACROS_{name}");
        }
    }

    /// The field type the header calls `name`.
    fn field_named(name: &str) -> Field {
        const FIELDS: [(&str, Field); 11] = [
            ("CHAR", Field::Char),
            ("DELIMITER", Field::Delimiter),
            ("SPACING", Field::Spacing),
            ("ERROR", Field::Error),
            ("U32", Field::U32),
            ("SPAN", Field::Span),
            ("TEXT", Field::Text),
            ("NAME", Field::Name),
            ("LITERAL", Field::Literal),
            ("FAILURE", Field::Failure),
            ("DESCRIPTION_PLACE", Field::DescriptionPlace),
        ];
        let found = FIELDS.iter().find(|(header_name, _)| *header_name == name);
        found.unwrap_or_else(|| panic!("no field type {name}")).1
    }

    /// The field types of the header's list `KAIRON_MACROS_WIRE_FIELDS_<name>`.
    fn header_fields(name: &str) -> Vec<Field> {
        let rows = header_list(WIRE_FORMAT, &format!("WIRE_FIELDS_{name}"));
        rows.iter().map(|row| field_named(&row[0])).collect()
    }

    #[test]
    fn every_field_type_has_the_headers_number_and_width() {
        let rows = header_list(WIRE_FORMAT, "WIRE_EACH_FIELD_TYPE");
        assert_eq!(rows.len(), 11, "one row per field type");
        for row in &rows {
            let field = field_named(&row[0]);
            assert_eq!(row[1], (field as u8).to_string(), "{field:?}");
            assert_eq!(row[2], field.width().to_string(), "{field:?}");
        }
    }

    #[test]
    fn every_record_has_the_headers_tag_and_fields() {
        let rows = header_list(WIRE_FORMAT, "WIRE_EACH_RECORD");
        assert_eq!(rows.len(), RECORDS.len(), "one row per record");
        for (row, &(name, tag, fields)) in rows.iter().zip(RECORDS.iter()) {
            assert_eq!(row[0], name);
            assert_eq!(row[2], tag.to_string(), "{name}");
            assert_eq!(header_fields(name), fields, "{name}");
        }
        assert_eq!(header_fields("FAILURE"), FAILURE_FIELDS);
        assert_eq!(header_fields("DESCRIPTION_PLACE"), DESCRIPTION_PLACE_FIELDS);
        assert_eq!(
            header_list(WIRE_FORMAT, "EACH_ERROR").len(),
            ERROR_KIND_COUNT.into()
        );
    }

    #[test]
    fn every_literal_kind_has_the_headers_number_and_width() {
        let kinds = [
            ("SOURCE", LITERAL_SOURCE),
            ("I8", LITERAL_I8),
            ("U8", LITERAL_U8),
            ("U16", LITERAL_U16),
            ("I32", LITERAL_I32),
            ("U32", LITERAL_U32),
            ("USIZE", LITERAL_USIZE),
            ("STRING", LITERAL_STRING),
            ("BYTE_STRING", LITERAL_BYTE_STRING),
        ];
        let rows = header_list(WIRE_FORMAT, "EACH_LITERAL_KIND");
        assert_eq!(rows.len(), kinds.len(), "one row per literal kind");
        assert_eq!(LITERAL_WIDTHS.len(), kinds.len());
        for (row, (name, kind)) in rows.iter().zip(kinds) {
            assert_eq!(row[0], name);
            assert_eq!(row[1], kind.to_string(), "{name}");
            assert_eq!(row[2], LITERAL_WIDTHS[kind as usize].to_string(), "{name}");
        }
    }

    #[test]
    fn every_macro_is_numbered_as_in_the_c_header() {
        let macros = [
            (Macro::Date, "date"),
            (Macro::Datetime, "datetime"),
            (Macro::Offset, "offset"),
            (Macro::Time, "time"),
            (Macro::FormatDescription, "format_description"),
        ];
        // X(C_NAME, CppName, rust_name, number)
        let header = header_list(MACRO_IDS, "EACH_MACRO");
        assert_eq!(header.len(), macros.len(), "one line per macro");
        for (which, rust_name) in macros {
            let name = format!("{which:?}");
            let found = header.iter().find(|row| row[1] == name);
            let row = found.expect("the macro is in the header");
            assert_eq!(row[3], (which as u32).to_string(), "{name}");
            assert_eq!(row[2], rust_name, "{name}");
        }
    }
}
