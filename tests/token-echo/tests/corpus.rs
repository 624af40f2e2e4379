//! The text host's lexer against rustc's: each `echo!` line below is lexed
//! by rustc (the proc macro writes out what it receives) and by
//! `kairon-expand tokens` (the text host), and the two lists must agree
//! token by token: kinds, texts as written, spacing, delimiters and group
//! texts. One case a line, its input exactly between `echo!(` and `),`.

use kairon_token_echo::echo;
use std::process::Command;

#[rustfmt::skip]
const CASES: &[&str] = &[
    // Integer literals: bases, underscores, suffixes.
    echo!(0 7 1_000 0x1F 0xdead_BEEF 0o17 0b1010_0101 1u8 2i128 3usize 0x1Fu32 1_000_i64),
    // Float literals: fraction, exponent, suffix; `1.` and ranges.
    echo!(1.5 1.5e3 1e10 2E-3 1.5f32 1e10f64 1_0.0_1 0.),
    echo!(1..2 1.0..=2. 1.e3 x.0.1),
    // Character and byte literals, with escapes.
    echo!('a' 'é' '\n' '\'' '\\' '\x41' '\u{1F600}' b'a' b'\xFF' b'\''),
    // String literals: plain with escapes, continuation, suffix.
    echo!("" "a\tb" "\"q\"" "\u{1F600}\x41" "line \
           continued" "x"suffix),
    // Byte strings, raw strings, raw byte strings.
    echo!(b"" b"\x00\xff" r"a\n" r#"a"b"# r##"a"#b"## br"\x" br#"q"#),
    // C strings and raw C strings.
    echo!(c"" c"a\x01" cr"x" cr#"y"#),
    // Identifiers: raw, keywords, underscore, non-ASCII.
    echo!(r#version r#fn r#type self Self crate super _ _x été W UTC utc),
    // Lifetimes and labels.
    echo!('a 'static '_ 'outer: loop {}),
    // Punctuation spacing: glued marks are joint, the last one alone.
    echo!(:: += -> => ..= ... << >>= && || != # ! $ ? ~ @),
    echo!(a+b a + b -1 - 1 x::y ::z &&x & & y #! [a]),
    echo!(2024-03-15 14:30:05.25 -5:30 +23:59:59),
    // Groups: every delimiter, nested, empty, spaced and not.
    echo!(() [] {} ( ) [ ] { }),
    echo!((a [b {c}]) {a {b}} [(1) [2]]),
    echo!((2024-01-01) (2024 - 01 - 01) [x,y] {x;y} ( a , b ) (a.b) (f (x)) (if (y))),
    echo!((#[a] $ x) (Self (z) pub (crate)) {  }),
    echo!({a { b} {c } { d } {e}} [{ x}] ({y }) { a { b } }),
    // Comments are not tokens.
    echo!(a /* block /* nested */ */ b // line
          ),
    // Doc comments are attributes.
    echo!(/** block "#" */ x /*! inner */ y /**/ z /*** plain */),
    echo!(/** it's a \ and	a tab, é */ x),
    echo!(/// line "q" ##
          x //! inner
          //// plain
          ),
    // What the macros are handed.
    echo!(version = 2, "[year]-[month]-[day]"),
    echo!(2024-W 11-5 2:30 pm UTC),
];

fn inputs() -> Vec<String> {
    let source = include_str!("corpus.rs");
    let mut inputs = Vec::new();
    let mut pending: Option<String> = None;
    for line in source.lines() {
        let trimmed = line.trim_start();
        let text = match pending.take() {
            Some(mut open) => {
                open.push('\n');
                open.push_str(line);
                open
            }
            None => match trimmed.strip_prefix("echo!(") {
                Some(rest) => rest.to_string(),
                None => continue,
            },
        };
        match text.strip_suffix("),") {
            Some(input) => inputs.push(input.to_string()),
            None => pending = Some(text),
        }
    }
    inputs
}

#[test]
#[ignore = "needs KAIRON_EXPAND, the path of kairon-expand; tests/kairon-expand/run sets it"]
fn text_host_tokens_are_rustcs() {
    let tool = std::env::var("KAIRON_EXPAND").expect("KAIRON_EXPAND names kairon-expand");
    let inputs = inputs();
    assert_eq!(inputs.len(), CASES.len(), "one input text per case");
    let mut mismatches = Vec::new();
    for (input, rustc) in inputs.iter().zip(CASES) {
        let output = Command::new(&tool)
            .arg("tokens")
            .arg(input)
            .output()
            .expect("run kairon-expand");
        let text_host = String::from_utf8_lossy(&output.stdout);
        if !output.status.success() || text_host != *rustc {
            mismatches.push(format!(
                "input: {input}\n--- rustc\n{rustc}--- text host (status {})\n{text_host}{}",
                output.status,
                String::from_utf8_lossy(&output.stderr)
            ));
        }
    }
    assert!(
        mismatches.is_empty(),
        "{} of {} cases differ:\n\n{}",
        mismatches.len(),
        CASES.len(),
        mismatches.join("\n")
    );
}

#[test]
fn every_case_is_found_in_the_source() {
    let inputs = inputs();
    assert_eq!(inputs.len(), CASES.len());
    assert!(inputs[0].starts_with("0 7 1_000"));
    assert!(inputs.iter().any(|input| input.contains("continued")));
}
