//! The byte form of token streams (`cpp/src/host/wire_format.h`): the
//! input's trees written as records, the core's output read back record by
//! record. Nothing here touches `proc_macro`, so the golden-bytes tests run
//! outside the compiler; `bridge` turns records into tokens.
//!
//! Cargo builds proc macros without optimisation, so the reader does the
//! least per record: plain indexing, no iterator chains, no copies.

use crate::abi;

/// Bytes that break the format: a broken invariant of the core.
#[derive(Debug, PartialEq, Eq)]
pub(crate) struct Malformed;

/// Where the records of an output stream go, in order. A span is the
/// core's handle (`abi::SPAN_*`).
pub(crate) trait Sink<'a> {
    /// A group opens; the records up to the matching `close` are its trees.
    fn open(&mut self, delimiter: u8, span: u32);
    fn close(&mut self);
    /// An identifier's name as written (`r#` included, see `ident_name`).
    fn ident(&mut self, name: &'a [u8], span: u32) -> Result<(), Malformed>;
    fn punct(&mut self, ch: char, joint: bool, span: u32);
    /// An unsuffixed integer of kind `abi::LITERAL_I8` to `LITERAL_USIZE`,
    /// its value in the kind's width.
    fn integer(&mut self, kind: u8, bits: u64, span: u32);
    fn string(&mut self, value: &str, span: u32);
    fn byte_string(&mut self, value: &[u8], span: u32);
    /// The trees after this that carry `span`, an input literal's handle,
    /// may be placed on bytes `begin..end` of that literal's source text.
    fn subspan(&mut self, span: u32, begin: u32, end: u32);
}

/// Deeper than any stream the core produces.
const MAX_DEPTH: usize = 1024;

/// Reads every record of `bytes` into `sink`.
///
/// One check of the length a record needs, then plain indexing: at
/// opt-level 0 every helper call and every `?` is a call of its own.
pub(crate) fn read<'a, S: Sink<'a>>(bytes: &'a [u8], sink: &mut S) -> Result<(), Malformed> {
    // The bytes after the tag that tell each record's length: a name's
    // length, a mark's character, a group's delimiter.
    const IDENT_MIXED: usize = abi::fixed_part(abi::IDENT_MIXED_FIELDS);
    const PUNCT: usize = abi::fixed_part(abi::PUNCT_FIELDS);
    const OPEN: usize = abi::fixed_part(abi::OPEN_FIELDS);
    let len = bytes.len();
    let mut at = 0usize;
    let mut depth = 0usize;
    while at < len {
        let tag = bytes[at];
        if tag == abi::IDENT_MIXED {
            // tag, u8 length, name
            if len - at < 1 + IDENT_MIXED {
                return Err(Malformed);
            }
            let start = at + 1 + IDENT_MIXED;
            let end = start + bytes[at + 1] as usize;
            if end > len {
                return Err(Malformed);
            }
            sink.ident(&bytes[start..end], abi::SPAN_MIXED_SITE)?;
            at = end;
        } else if tag == abi::PUNCT_ALONE || tag == abi::PUNCT_JOINT {
            // tag, u8 char
            if len - at < 1 + PUNCT {
                return Err(Malformed);
            }
            let ch = match punct_char(bytes[at + 1]) {
                Some(ch) => ch,
                None => return Err(Malformed),
            };
            sink.punct(ch, tag == abi::PUNCT_JOINT, abi::SPAN_DEFAULT);
            at += 1 + PUNCT;
        } else if tag == abi::CLOSE {
            if depth == 0 {
                return Err(Malformed);
            }
            depth -= 1;
            sink.close();
            at += 1;
        } else if tag == abi::OPEN {
            // tag, u8 delimiter
            if len - at < 1 + OPEN || bytes[at + 1] > abi::NONE || depth == MAX_DEPTH {
                return Err(Malformed);
            }
            depth += 1;
            sink.open(bytes[at + 1], abi::SPAN_DEFAULT);
            at += 1 + OPEN;
        } else {
            at = rare_record(bytes, at, &mut depth, sink)?;
        }
    }
    if depth == 0 {
        Ok(())
    } else {
        Err(Malformed)
    }
}

/// The name of an identifier written as `name`, and whether it is raw
/// (`r#` in front).
pub(crate) fn ident_name(name: &[u8]) -> Result<(&str, bool), Malformed> {
    let raw = name.len() > 2 && name[0] == b'r' && name[1] == b'#';
    let text = if raw { &name[2..] } else { name };
    if text.is_empty() {
        return Err(Malformed);
    }
    match std::str::from_utf8(text) {
        Ok(text) => Ok((text, raw)),
        Err(_) => Err(Malformed),
    }
}

/// The records the core writes seldom (spanned ones and literals); the
/// position after the record at `at`. As in `read`, one check of the
/// length of the part of a record that tells its length, then plain
/// indexing at the offsets its fields give (`abi::*_FIELDS`).
fn rare_record<'a, S: Sink<'a>>(
    bytes: &'a [u8],
    at: usize,
    depth: &mut usize,
    sink: &mut S,
) -> Result<usize, Malformed> {
    use abi::offset;
    const OPEN_SPANNED: usize = abi::fixed_part(abi::OPEN_SPANNED_FIELDS);
    const IDENT_SPANNED: usize = abi::fixed_part(abi::IDENT_SPANNED_FIELDS);
    const PUNCT_SPANNED: usize = abi::fixed_part(abi::PUNCT_SPANNED_FIELDS);
    const LITERAL: usize = abi::fixed_part(abi::LITERAL_FIELDS);
    const LITERAL_SPANNED: usize = abi::fixed_part(abi::LITERAL_SPANNED_FIELDS);
    const SUBSPAN: usize = abi::fixed_part(abi::SUBSPAN_FIELDS);
    let tag = bytes[at];
    let body = at + 1;
    let fixed = match tag {
        abi::OPEN_SPANNED => OPEN_SPANNED,
        abi::IDENT_SPANNED => IDENT_SPANNED,
        abi::PUNCT_SPANNED => PUNCT_SPANNED,
        abi::LITERAL => LITERAL,
        abi::LITERAL_SPANNED => LITERAL_SPANNED,
        abi::SUBSPAN => SUBSPAN,
        // The failure as data, for a host that reports errors itself; the
        // compiler shows the `compile_error!` after it, so its fields are
        // only stepped over.
        abi::DIAGNOSTIC => return fields_end(bytes, body, abi::DIAGNOSTIC_FIELDS),
        _ => return Err(Malformed),
    };
    if bytes.len() - body < fixed {
        return Err(Malformed);
    }
    match tag {
        abi::OPEN_SPANNED => {
            const SPAN: usize = offset(abi::OPEN_SPANNED_FIELDS, 1);
            const HOST_TEXT: usize = offset(abi::OPEN_SPANNED_FIELDS, 2);
            let delimiter = bytes[body];
            if delimiter > abi::NONE || *depth == MAX_DEPTH {
                return Err(Malformed);
            }
            let end = text_end(bytes, body + HOST_TEXT)?;
            *depth += 1;
            sink.open(delimiter, le32(bytes, body + SPAN));
            Ok(end)
        }
        abi::IDENT_SPANNED => {
            const NAME: usize = offset(abi::IDENT_SPANNED_FIELDS, 1);
            let end = text_end(bytes, body + NAME)?;
            sink.ident(&bytes[body + NAME + 4..end], le32(bytes, body))?;
            Ok(end)
        }
        abi::PUNCT_SPANNED => {
            const CHAR: usize = offset(abi::PUNCT_SPANNED_FIELDS, 1);
            const SPACING: usize = offset(abi::PUNCT_SPANNED_FIELDS, 2);
            let ch = match punct_char(bytes[body + CHAR]) {
                Some(ch) => ch,
                None => return Err(Malformed),
            };
            let joint = match bytes[body + SPACING] {
                abi::ALONE => false,
                abi::JOINT => true,
                _ => return Err(Malformed),
            };
            sink.punct(ch, joint, le32(bytes, body));
            Ok(body + PUNCT_SPANNED)
        }
        abi::LITERAL => literal(bytes, body, abi::SPAN_DEFAULT, sink),
        abi::LITERAL_SPANNED => {
            const LITERAL: usize = offset(abi::LITERAL_SPANNED_FIELDS, 1);
            literal(bytes, body + LITERAL, le32(bytes, body), sink)
        }
        // SUBSPAN
        _ => {
            const BEGIN: usize = offset(abi::SUBSPAN_FIELDS, 1);
            const END: usize = offset(abi::SUBSPAN_FIELDS, 2);
            let begin = le32(bytes, body + BEGIN);
            let end = le32(bytes, body + END);
            if begin > end {
                return Err(Malformed);
            }
            sink.subspan(le32(bytes, body), begin, end);
            Ok(body + SUBSPAN)
        }
    }
}

/// A literal record's kind and value at `at` (its kind byte checked by the
/// caller), into `sink`; the position after it.
fn literal<'a, S: Sink<'a>>(
    bytes: &'a [u8],
    at: usize,
    span: u32,
    sink: &mut S,
) -> Result<usize, Malformed> {
    let kind = bytes[at];
    let body = at + 1;
    // The core writes no literal as source text (`LITERAL_SOURCE`) and
    // knows no other kind.
    if kind == abi::LITERAL_SOURCE || kind as usize >= abi::LITERAL_WIDTHS.len() {
        return Err(Malformed);
    }
    let width = abi::LITERAL_WIDTHS[kind as usize];
    if width == 0 {
        if bytes.len() - body < 4 {
            return Err(Malformed);
        }
        let end = text_end(bytes, body)?;
        let text = &bytes[body + 4..end];
        match kind {
            abi::LITERAL_BYTE_STRING => sink.byte_string(text, span),
            abi::LITERAL_STRING => match std::str::from_utf8(text) {
                Ok(text) => sink.string(text, span),
                Err(_) => return Err(Malformed),
            },
            _ => return Err(Malformed),
        }
        return Ok(end);
    }
    if bytes.len() - body < width {
        return Err(Malformed);
    }
    let mut bits = 0u64;
    let mut i = 0;
    while i < width {
        bits |= (bytes[body + i] as u64) << (8 * i);
        i += 1;
    }
    sink.integer(kind, bits, span);
    Ok(body + width)
}

/// The little-endian `u32` at `at`, whose four bytes the caller checked.
fn le32(bytes: &[u8], at: usize) -> u32 {
    bytes[at] as u32
        | (bytes[at + 1] as u32) << 8
        | (bytes[at + 2] as u32) << 16
        | (bytes[at + 3] as u32) << 24
}

/// The end of the text field at `at` (its `u32` length, checked by the
/// caller, then that many bytes), if the bytes hold it.
fn text_end(bytes: &[u8], at: usize) -> Result<usize, Malformed> {
    let length = le32(bytes, at) as usize;
    if bytes.len() - (at + 4) < length {
        return Err(Malformed);
    }
    Ok(at + 4 + length)
}

/// The end of the fields `fields` from `at`, each checked as its type
/// says, if the bytes hold them all.
fn fields_end(bytes: &[u8], mut at: usize, fields: &[abi::Field]) -> Result<usize, Malformed> {
    use abi::Field;
    for &field in fields {
        let below = match field {
            Field::Failure => {
                at = fields_end(bytes, at, abi::FAILURE_FIELDS)?;
                continue;
            }
            Field::DescriptionPlace => {
                at = fields_end(bytes, at, abi::DESCRIPTION_PLACE_FIELDS)?;
                continue;
            }
            Field::Text => {
                if bytes.len() - at < 4 {
                    return Err(Malformed);
                }
                at = text_end(bytes, at)?;
                continue;
            }
            Field::Delimiter => abi::NONE + 1,
            Field::Spacing => abi::JOINT + 1,
            Field::Error => abi::ERROR_KIND_COUNT,
            Field::Literal => abi::LITERAL_WIDTHS.len() as u8,
            Field::Char | Field::Name => u8::MAX,
            Field::U32 | Field::Span => {
                if bytes.len() - at < 4 {
                    return Err(Malformed);
                }
                at += 4;
                continue;
            }
        };
        // One byte: a value below `below`, or a length, or a literal's kind.
        if at == bytes.len() || (below != u8::MAX && bytes[at] >= below) {
            return Err(Malformed);
        }
        let first = bytes[at] as usize;
        at += 1;
        let rest = match field {
            Field::Name => first,
            Field::Literal if abi::LITERAL_WIDTHS[first] == 0 => {
                at = fields_end(bytes, at, &[Field::Text])?;
                continue;
            }
            Field::Literal => abi::LITERAL_WIDTHS[first],
            _ => 0,
        };
        if bytes.len() - at < rest {
            return Err(Malformed);
        }
        at += rest;
    }
    Ok(at)
}

/// A punctuation character `Punct::new` accepts.
fn punct_char(byte: u8) -> Option<char> {
    match byte {
        b'=' | b'<' | b'>' | b'!' | b'~' | b'+' | b'-' | b'*' | b'/' | b'%' | b'^' | b'&'
        | b'|' | b'@' | b'.' | b',' | b';' | b':' | b'#' | b'$' | b'?' | b'\'' => {
            Some(byte as char)
        }
        _ => None,
    }
}

/// Input records, as the bridge writes the compiler's top-level trees.
pub(crate) struct Writer {
    pub(crate) bytes: Vec<u8>,
}

impl Writer {
    pub(crate) fn with_capacity(capacity: usize) -> Self {
        Self {
            bytes: Vec::with_capacity(capacity),
        }
    }

    fn u32(&mut self, value: u32) {
        let bytes = [
            value as u8,
            (value >> 8) as u8,
            (value >> 16) as u8,
            (value >> 24) as u8,
        ];
        self.bytes.extend_from_slice(&bytes);
    }

    /// A text field: its length, then its bytes.
    fn text(&mut self, text: &str) -> Result<(), Malformed> {
        if text.len() > u32::MAX as usize {
            return Err(Malformed);
        }
        self.u32(text.len() as u32);
        self.bytes.extend_from_slice(text.as_bytes());
        Ok(())
    }

    /// An input group: its delimiter, span and host text, no trees.
    pub(crate) fn group(
        &mut self,
        delimiter: u8,
        span: u32,
        host_text: &str,
    ) -> Result<(), Malformed> {
        self.bytes.push(abi::OPEN_SPANNED);
        self.bytes.push(delimiter);
        self.u32(span);
        self.text(host_text)?;
        self.bytes.push(abi::CLOSE);
        Ok(())
    }

    pub(crate) fn ident(&mut self, span: u32, name: &str) -> Result<(), Malformed> {
        self.bytes.push(abi::IDENT_SPANNED);
        self.u32(span);
        self.text(name)
    }

    pub(crate) fn punct(&mut self, span: u32, ch: u8, joint: bool) {
        self.bytes.push(abi::PUNCT_SPANNED);
        self.u32(span);
        self.bytes.push(ch);
        self.bytes.push(if joint { abi::JOINT } else { abi::ALONE });
    }

    /// A literal of the input, as written.
    pub(crate) fn literal(&mut self, span: u32, text: &str) -> Result<(), Malformed> {
        self.bytes.push(abi::LITERAL_SPANNED);
        self.u32(span);
        self.bytes.push(abi::LITERAL_SOURCE);
        self.text(text)
    }
}

#[cfg(test)]
mod tests {
    use super::*;
    use std::fmt::Write as _;

    /// Records as text, one a line.
    #[derive(Default)]
    struct Listing(String);

    fn span_text(span: u32) -> String {
        match span {
            abi::SPAN_DEFAULT => String::new(),
            abi::SPAN_MIXED_SITE => "@m".to_owned(),
            _ if span & abi::SPAN_RESOLVED_AT_MIXED_SITE != 0 => {
                format!("@{}~m", span & !abi::SPAN_RESOLVED_AT_MIXED_SITE)
            }
            _ => format!("@{span}"),
        }
    }

    impl Sink<'_> for Listing {
        fn open(&mut self, delimiter: u8, span: u32) {
            let _ = writeln!(self.0, "open {delimiter}{}", span_text(span));
        }
        fn close(&mut self) {
            self.0.push_str("close\n");
        }
        fn ident(&mut self, name: &[u8], span: u32) -> Result<(), Malformed> {
            let (name, raw) = ident_name(name)?;
            let raw = if raw { "r#" } else { "" };
            let _ = writeln!(self.0, "ident {raw}{name}{}", span_text(span));
            Ok(())
        }
        fn punct(&mut self, ch: char, joint: bool, span: u32) {
            let spacing = if joint { "joint" } else { "alone" };
            let _ = writeln!(self.0, "punct {ch} {spacing}{}", span_text(span));
        }
        fn integer(&mut self, kind: u8, bits: u64, span: u32) {
            let _ = writeln!(self.0, "integer {kind} {bits:#x}{}", span_text(span));
        }
        fn string(&mut self, value: &str, span: u32) {
            let _ = writeln!(self.0, "string {value:?}{}", span_text(span));
        }
        fn byte_string(&mut self, value: &[u8], span: u32) {
            let _ = writeln!(self.0, "byte_string {value:?}{}", span_text(span));
        }
        fn subspan(&mut self, span: u32, begin: u32, end: u32) {
            let _ = writeln!(self.0, "subspan{} {begin}..{end}", span_text(span));
        }
    }

    fn listing(bytes: &[u8]) -> Result<String, Malformed> {
        let mut sink = Listing::default();
        read(bytes, &mut sink)?;
        Ok(sink.0)
    }

    /// The output stream the C++ test writes with the core's builder.
    const GOLDEN_OUTPUT: &[u8] = include_bytes!("../../tests/wire/output.bin");
    /// The input stream the C++ test decodes.
    const GOLDEN_INPUT: &[u8] = include_bytes!("../../tests/wire/input.bin");
    /// `format_description!("[year]-[mnth]-[day]")`'s output from the core,
    /// the literal on handle 2.
    const GOLDEN_PLACED_ERROR: &[u8] = include_bytes!("../../tests/wire/placed_error.bin");
    /// The same output as the core hands it over: led by its DIAGNOSTIC
    /// record.
    const GOLDEN_REPORTED_ERROR: &[u8] = include_bytes!("../../tests/wire/reported_error.bin");

    #[test]
    fn reads_the_golden_output() {
        let expected = "\
open 1
ident const@m
ident r#type@m
punct : joint
punct : alone
punct ' joint
punct , alone@7~m
integer 1 0x80
integer 2 0xff
integer 3 0xffff
integer 4 0x80000000
integer 5 0xffffffff
integer 6 0xffffffffffffffff
string \"\\\"é\\n\"
byte_string [0, 255, 98]
open 0@5~m
string \"message\"@9~m
close
open 2@m
close
ident long_name_with_its_own_span@4
close
";
        assert_eq!(listing(GOLDEN_OUTPUT).as_deref(), Ok(expected));
    }

    #[test]
    fn reads_the_golden_placed_error() {
        // Bytes 9..13 of `"[year]-[mnth]-[day]"` are `mnth`.
        let expected = "\
subspan@2 9..13
punct : joint@2~m
punct : alone@2~m
ident core@2~m
punct : joint@2~m
punct : alone@2~m
ident compile_error@2~m
punct ! alone@2~m
open 0@2~m
string \"invalid component\"@2~m
close
";
        assert_eq!(listing(GOLDEN_PLACED_ERROR).as_deref(), Ok(expected));
    }

    #[test]
    fn the_golden_diagnostic_is_skipped() {
        // The compiler sees the same records, byte for byte, after the
        // DIAGNOSTIC record, which leads.
        assert_eq!(GOLDEN_REPORTED_ERROR[0], abi::DIAGNOSTIC);
        assert!(GOLDEN_REPORTED_ERROR.len() > GOLDEN_PLACED_ERROR.len());
        assert!(GOLDEN_REPORTED_ERROR.ends_with(GOLDEN_PLACED_ERROR));
        assert_eq!(
            listing(GOLDEN_REPORTED_ERROR),
            listing(GOLDEN_PLACED_ERROR),
            "the DIAGNOSTIC record is no tree"
        );
        // Every cut of the record is refused, never read past its end, and
        // so is a kind of failure that does not exist.
        let record = GOLDEN_REPORTED_ERROR.len() - GOLDEN_PLACED_ERROR.len();
        let mut unknown = GOLDEN_REPORTED_ERROR.to_vec();
        unknown[1] = abi::ERROR_KIND_COUNT;
        assert_eq!(listing(&unknown), Err(Malformed));
        for cut in 1..record {
            assert_eq!(
                listing(&GOLDEN_REPORTED_ERROR[..cut]),
                Err(Malformed),
                "cut at {cut}"
            );
        }
    }

    #[test]
    fn writes_the_golden_input() {
        let mut writer = Writer::with_capacity(0);
        writer.literal(2, "2024").unwrap();
        writer.punct(3, b'-', false);
        writer.ident(4, "r#W").unwrap();
        writer.punct(5, b':', true);
        writer.group(abi::BRACKET, 6, "[a , b]").unwrap();
        writer.literal(7, "\"[year]\"").unwrap();
        assert_eq!(writer.bytes, GOLDEN_INPUT);
    }

    #[test]
    fn malformed_bytes_are_refused() {
        let cases: &[&[u8]] = &[
            &[abi::CLOSE],                                       // CLOSE without OPEN
            &[abi::OPEN, abi::BRACE],                            // OPEN without CLOSE
            &[abi::OPEN, 4, abi::CLOSE],                         // no such delimiter
            &[abi::IDENT_MIXED, 3, b'a'],                        // name past the end
            &[abi::IDENT_MIXED, 1, 0xff],                        // name not UTF-8
            &[abi::PUNCT_ALONE, b'a'],                           // not a punctuation mark
            &[abi::PUNCT_SPANNED, 2, 0, 0, 0, b':', 2],          // no such spacing
            &[abi::LITERAL, abi::LITERAL_SOURCE, 0, 0, 0, 0], // source text the core never writes
            &[abi::LITERAL, 9],                               // no such literal kind
            &[abi::LITERAL, abi::LITERAL_U16, 1],             // integer cut short
            &[abi::LITERAL, abi::LITERAL_STRING, 9, 0, 0, 0], // text past the end
            &[abi::SUBSPAN, 2, 0, 0, 0, 5, 0, 0, 0, 4, 0, 0, 0], // range ends before it begins
            &[abi::SUBSPAN, 2, 0, 0, 0, 5, 0, 0],             // range cut short
            &[11],                                            // a DIAGNOSTIC cut short
            &[12],                                            // no such tag
        ];
        for case in cases {
            assert_eq!(listing(case), Err(Malformed), "{case:?}");
        }
        let deep: Vec<u8> = [abi::OPEN, abi::PARENTHESIS].repeat(MAX_DEPTH + 1);
        assert_eq!(listing(&deep), Err(Malformed));
        let mut nested = [abi::OPEN, abi::PARENTHESIS].repeat(MAX_DEPTH);
        nested.extend(std::iter::repeat(abi::CLOSE).take(MAX_DEPTH));
        assert!(listing(&nested).is_ok());
    }
}
