//! Every number the bridge shares with the C++ core: the macros' numbers,
//! the call's status codes and the byte form of token streams. The C
//! headers `cpp/src/macro_ids.h`, `cpp/src/abi.h` and
//! `cpp/src/host/wire_format.h` define them; a unit test checks each copy
//! here against them.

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

/// Record tags of the byte form.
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

/// The version of the byte form.
#[cfg(test)]
pub(crate) const WIRE_VERSION: u32 = 3;

/// Delimiters.
pub(crate) const PARENTHESIS: u8 = 0;
pub(crate) const BRACE: u8 = 1;
pub(crate) const BRACKET: u8 = 2;
pub(crate) const NONE: u8 = 3;

/// Spacing of a punctuation mark.
pub(crate) const ALONE: u8 = 0;
pub(crate) const JOINT: u8 = 1;

/// Literal kinds.
pub(crate) const LITERAL_SOURCE: u8 = 0;
pub(crate) const LITERAL_I8: u8 = 1;
pub(crate) const LITERAL_U8: u8 = 2;
pub(crate) const LITERAL_U16: u8 = 3;
pub(crate) const LITERAL_I32: u8 = 4;
pub(crate) const LITERAL_U32: u8 = 5;
pub(crate) const LITERAL_USIZE: u8 = 6;
pub(crate) const LITERAL_STRING: u8 = 7;
pub(crate) const LITERAL_BYTE_STRING: u8 = 8;

/// Span handles.
pub(crate) const SPAN_DEFAULT: u32 = 0;
pub(crate) const SPAN_MIXED_SITE: u32 = 1;
pub(crate) const SPAN_FIRST_INPUT: u32 = 2;
pub(crate) const SPAN_RESOLVED_AT_MIXED_SITE: u32 = 0x8000_0000;

#[cfg(test)]
mod tests {
    use super::*;

    const HEADERS: [&str; 3] = [
        include_str!("../cpp/src/macro_ids.h"),
        include_str!("../cpp/src/abi.h"),
        include_str!("../cpp/src/host/wire_format.h"),
    ];

    /// The value the headers give `KAIRON_MACROS_<name>`, as an enumerator
    /// (`NAME = 3`) or a macro (`#define NAME 0x80u`).
    fn header_value(name: &str) -> u64 {
        let full = format!("KAIRON_MACROS_{name}");
        let mut found = Vec::new();
        for header in HEADERS {
            let words: Vec<&str> = header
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

    #[test]
    fn every_number_matches_the_c_headers() {
        let numbers: &[(&str, u64)] = &[
            ("OK", OK.into()),
            ("INTERNAL_ERROR", INTERNAL_ERROR.into()),
            ("OUT_OF_MEMORY", OUT_OF_MEMORY.into()),
            ("WIRE_CLOSE", CLOSE.into()),
            ("WIRE_OPEN", OPEN.into()),
            ("WIRE_OPEN_SPANNED", OPEN_SPANNED.into()),
            ("WIRE_IDENT_MIXED", IDENT_MIXED.into()),
            ("WIRE_IDENT_SPANNED", IDENT_SPANNED.into()),
            ("WIRE_PUNCT_ALONE", PUNCT_ALONE.into()),
            ("WIRE_PUNCT_JOINT", PUNCT_JOINT.into()),
            ("WIRE_PUNCT_SPANNED", PUNCT_SPANNED.into()),
            ("WIRE_LITERAL", LITERAL.into()),
            ("WIRE_LITERAL_SPANNED", LITERAL_SPANNED.into()),
            ("WIRE_SUBSPAN", SUBSPAN.into()),
            ("WIRE_DIAGNOSTIC", DIAGNOSTIC.into()),
            ("WIRE_TAG_COUNT", 12),
            ("WIRE_VERSION", WIRE_VERSION.into()),
            ("PARENTHESIS", PARENTHESIS.into()),
            ("BRACE", BRACE.into()),
            ("BRACKET", BRACKET.into()),
            ("NONE", NONE.into()),
            ("DELIMITER_COUNT", 4),
            ("ALONE", ALONE.into()),
            ("JOINT", JOINT.into()),
            ("SPACING_COUNT", 2),
            ("LITERAL_SOURCE", LITERAL_SOURCE.into()),
            ("LITERAL_I8", LITERAL_I8.into()),
            ("LITERAL_U8", LITERAL_U8.into()),
            ("LITERAL_U16", LITERAL_U16.into()),
            ("LITERAL_I32", LITERAL_I32.into()),
            ("LITERAL_U32", LITERAL_U32.into()),
            ("LITERAL_USIZE", LITERAL_USIZE.into()),
            ("LITERAL_STRING", LITERAL_STRING.into()),
            ("LITERAL_BYTE_STRING", LITERAL_BYTE_STRING.into()),
            ("LITERAL_KIND_COUNT", 9),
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

    /// The lines `X(C_NAME, CppName, rust_name, number)` of
    /// `KAIRON_MACROS_EACH_MACRO`: (C++ name, Rust name, number).
    fn header_macros() -> Vec<(String, String, u32)> {
        let mut macros = Vec::new();
        for line in HEADERS[0].lines() {
            let line = line.trim().trim_end_matches('\\').trim();
            let fields = match line.strip_prefix("X(").and_then(|l| l.strip_suffix(')')) {
                Some(fields) => fields,
                None => continue,
            };
            let fields: Vec<&str> = fields.split(',').map(str::trim).collect();
            assert_eq!(fields.len(), 4, "{line}");
            let number = fields[3].parse().expect("a number");
            macros.push((fields[1].to_owned(), fields[2].to_owned(), number));
        }
        macros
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
        let header = header_macros();
        assert_eq!(header.len(), macros.len(), "one line per macro");
        for (which, rust_name) in macros {
            let name = format!("{which:?}");
            let found = header.iter().find(|(cpp_name, _, _)| *cpp_name == name);
            let (_, header_rust_name, number) = found.expect("the macro is in the header");
            assert_eq!(*number, which as u32, "{name}");
            assert_eq!(header_rust_name, rust_name, "{name}");
        }
    }
}
