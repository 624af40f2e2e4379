//! Every form of string literal with every escape, checked against rustc's
//! own value of the same literal: a version-1 description without `[` is
//! literal text throughout, so `format_description!` gives exactly one
//! literal item holding the bytes the macro decoded, which must be the bytes
//! rustc gives the literal written as an expression (none for an empty
//! literal). The same literals come once more from a file with CR LF line
//! ends (`crlf/literals.rs`).

use kairon::format_description::BorrowedFormatItem as Item;
use kairon_macros::format_description;

/// The bytes of a string or byte string literal as rustc has them.
trait Bytes {
    fn bytes(&self) -> &[u8];
}
impl Bytes for str {
    fn bytes(&self) -> &[u8] {
        self.as_bytes()
    }
}
impl<const N: usize> Bytes for [u8; N] {
    fn bytes(&self) -> &[u8] {
        self
    }
}

/// The one literal item of each description, against rustc's value. The
/// literals pass as `tt`: a `literal` fragment would reach the macro wrapped
/// in an invisible group, which is no string literal.
macro_rules! assert_decoded {
    ($($literal:tt),* $(,)?) => {{
        let mut checked = 0;
        $({
            const ITEMS: &[Item<'static>] = format_description!($literal);
            let expected = Bytes::bytes($literal);
            // A named array: Rust before 1.79 does not extend a temporary's
            // life through an `if` arm.
            let literal = [Item::Literal(expected)];
            let items: &[Item<'static>] = if expected.is_empty() { &[] } else { &literal };
            assert_eq!(ITEMS, items, "{}", stringify!($literal));
            checked += 1;
        })*
        checked
    }};
}

#[test]
fn plain_strings_with_every_escape() {
    let checked = assert_decoded!(
        "",
        "plain text",
        "\n\r\t\\\0\'\"",
        "a\tb",
        "\x00\x01\x1f\x20\x41\x5c\x7e\x7F",
        "\u{0}\u{41}\u{7f}\u{80}\u{e9}\u{7FF}\u{800}\u{FFFF}\u{10000}\u{10FFFF}",
        "\u{1F600}\u{1_F600}\u{01F600}\u{1F6_0_0}\u{00_41}\u{41_}",
        "é ü ß 日本 😀 \u{200B} \u{FEFF}",
        "line one
line two",
        "joined \
         with nothing between",
        "joined \
	\t  	after tabs",
        "\
",
        "kept \u{A0}\
         non-ASCII white space after a continuation is not skipped: \u{85}",
        "trailing backslash-quote \"",
        "]] ] ]] \\",
        "{} {{ }} % # ' ''",
    );
    assert_eq!(checked, 16);
}

#[test]
fn raw_strings() {
    let checked = assert_decoded!(
        r"",
        r"no \n escape \u{41} here",
        r#"a "quoted" word"#,
        r##"a "# in the middle"##,
        r###"""##"###,
        r"line one
line two",
        r"é 😀",
    );
    assert_eq!(checked, 7);
}

#[test]
fn byte_strings_with_every_escape() {
    let checked = assert_decoded!(
        b"",
        b"bytes",
        b"\n\r\t\\\0\'\"",
        b"\x00\x7f\x80\xA0\xff\xFE\x85",
        b"joined \
          with nothing between",
        b"line one
line two",
        b"] \\ ]]",
    );
    assert_eq!(checked, 7);
}

#[test]
fn raw_byte_strings() {
    let checked = assert_decoded!(
        br"",
        br"\x00 \n stay",
        br#"a "quoted" word"#,
        br##"a "# in the middle"##,
        br"line one
line two",
    );
    assert_eq!(checked, 5);
}

#[test]
fn literals_from_a_file_with_cr_lf_line_ends() {
    let checked = include!("crlf/literals.rs");
    assert_eq!(checked, 6);
}
