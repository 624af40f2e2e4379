#!/usr/bin/env python3
"""A format-description error on a literal that another procedural macro
made, with `--cfg kairon_macros_unstable_subspan` on nightly.

Usage: macro_made_literal.py SCRATCH_DIR

Writes a crate and the proc-macro crate `relay` it uses into SCRATCH_DIR
and builds the second with `$CARGO build --message-format=json` (the
environment's RUSTC, RUSTFLAGS, CARGO_TARGET_DIR and KAIRON_CARGO_CONFIG are
used as they are). `relay!("...")` hands its literal on to
`format_description!`, so the error goes inside it; `relay!(made ...)` makes
the literal itself, on its own call site, whose text is not the literal's:
there the error must stay on the whole literal, that is on the `relay!`
call, never on some bytes of the call's text. Prints one line per case and
`N passed, N failed`; exits non-zero on a failure.
"""

import os
import pathlib
import subprocess
import sys

import cargo_messages

ROOT = pathlib.Path(__file__).resolve().parents[2]

RELAY = r'''use proc_macro::{Delimiter, Group, TokenStream, TokenTree};

/// `format_description!` on the input's literal, or on one made here when
/// the input is anything else.
#[proc_macro]
pub fn relay(input: TokenStream) -> TokenStream {
    let mut output: TokenStream = "::kairon_macros::format_description!".parse().unwrap();
    let first = input.clone().into_iter().next();
    let argument = match first {
        Some(TokenTree::Literal(_)) => input,
        _ => "\"[year]-[mnth]-[day]\"".parse().unwrap(),
    };
    output.extend([TokenTree::Group(Group::new(Delimiter::Parenthesis, argument))]);
    output
}
'''

USER = '''type Items = &'static [kairon::format_description::BorrowedFormatItem<'static>];
pub const FORWARDED: Items = relay::relay!("[year]-[mnth]-[day]");
pub const MADE: Items = relay::relay!(made by the relay macro on its own call site);
'''


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def columns(line, start_text, end_text):
    """1-based start and one-past-end columns of `start_text` through the
    end of `end_text` on `line`."""
    start = line.index(start_text)
    end = line.index(end_text, start) + len(end_text)
    return start + 1, end + 1


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    scratch = pathlib.Path(sys.argv[1]).resolve()
    write(scratch / "user/relay/Cargo.toml",
          '[package]\nname = "relay"\nversion = "0.0.0"\nedition = "2021"\npublish = false\n\n'
          '[lib]\nproc-macro = true\n')
    write(scratch / "user/relay/src/lib.rs", RELAY)
    write(scratch / "user/Cargo.toml",
          '[package]\nname = "relay-user"\nversion = "0.0.0"\nedition = "2021"\npublish = false\n\n'
          '[workspace]\nmembers = [".", "relay"]\n\n[dependencies]\n'
          f'kairon = {{ path = "{ROOT / "kairon"}" }}\n'
          f'kairon-macros = {{ path = "{ROOT / "kairon-macros"}" }}\n'
          'relay = { path = "relay" }\n')
    write(scratch / "user/src/lib.rs", USER)

    command = [os.environ.get("CARGO", "cargo"), "build", "--offline", "--message-format=json",
               "--manifest-path", str(scratch / "user/Cargo.toml")]
    if os.environ.get("KAIRON_CARGO_CONFIG"):
        command[2:2] = ["--config", os.environ["KAIRON_CARGO_CONFIG"]]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    found = [(span["line_start"], span["column_start"], span["column_end"], message)
             for _, message, spans in cargo_messages.errors(result.stdout) for span in spans]
    lines = USER.splitlines()
    cases = [
        ("a literal handed on: inside it", (2, *columns(lines[1], "mnth", "mnth"))),
        ("a literal the relay made: the whole relay! call",
         (3, *columns(lines[2], "relay::relay!", "call site)"))),
    ]
    passed = failed = 0
    for name, (line, start, end) in cases:
        expected = (line, start, end, "invalid component")
        if found.count(expected) == 1:
            print(f"ok      {name}")
            passed += 1
        else:
            print(f"FAILED  {name}: expected {expected}, the build reported {found}")
            failed += 1
    if len(found) != len(cases):
        print(f"FAILED  one error per invocation: the build reported {found}")
        print(result.stderr)
        failed += 1
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
