#!/usr/bin/env python3
"""Writes xid_table.inc: the code point ranges that rustc's lexer takes as
an identifier's first character (XID_Start, and `_`) and as its others
(XID_Continue), and the emoji it takes into an identifier only to reject it
(`identifiers cannot contain emoji`).

The classes are rustc's own, asked of it: a proc macro (built here in a
temporary folder, with no dependency) calls `proc_macro::Ident::new`, which
accepts exactly what rustc lexes as an identifier, on every code point
alone (`c`) and after a letter (`ac`); `TokenStream::from_str` lexes as
rustc's lexer does, and takes a code point that `Ident::new` refuses into
one identifier all the same where it is such an emoji (`ac` one identifier
token). The table thus has the Unicode version of the rustc that runs this,
printed in the file. (rustc then reports those identifiers; that the
compilation fails is expected.)

    python3 text_host/unicode/generate_xid.py > text_host/unicode/xid_table.inc

RUSTC and CARGO name the compiler and cargo (default: those on PATH).
"""
import os
import subprocess
import sys
import tempfile

PROBE = r'''
use proc_macro::{Ident, Span, TokenStream, TokenTree};
use std::fmt::Write;

#[proc_macro]
pub fn probe(_: TokenStream) -> TokenStream {
    std::panic::set_hook(Box::new(|_| {}));
    let accepted = |text: &str| {
        std::panic::catch_unwind(|| {
            Ident::new(text, Span::call_site());
        })
        .is_ok()
    };
    let mut out = String::new();
    let v = std::char::UNICODE_VERSION;
    writeln!(out, "unicode {}.{}.{}", v.0, v.1, v.2).unwrap();
    // One identifier token of `text` and nothing else.
    let one_identifier = |text: &str| {
        let Ok(stream) = text.parse::<TokenStream>() else { return false };
        let trees: Vec<TokenTree> = stream.into_iter().collect();
        matches!(trees.as_slice(), [TokenTree::Ident(ident)] if ident.to_string() == text)
    };
    for c in (0x80u32..=0x10FFFF).filter_map(char::from_u32) {
        let start = accepted(&c.to_string());
        if start || accepted(&format!("a{c}")) {
            writeln!(out, "{:X} {}", c as u32, if start { "start" } else { "continue" }).unwrap();
        } else if one_identifier(&format!("a{c}")) {
            writeln!(out, "{:X} emoji", c as u32).unwrap();
        }
    }
    std::fs::write(std::env::var("XID_PROBE_OUT").unwrap(), out).unwrap();
    TokenStream::new()
}
'''


def probe_rustc():
    rustc = os.environ.get("RUSTC", "rustc")
    cargo = os.environ.get("CARGO", "cargo")
    with tempfile.TemporaryDirectory() as work:
        crate = os.path.join(work, "probe")
        os.makedirs(os.path.join(crate, "src"))
        with open(os.path.join(crate, "Cargo.toml"), "w") as f:
            f.write('[package]\nname = "xid_probe"\nversion = "0.0.0"\nedition = "2021"\n'
                    '[lib]\nproc-macro = true\n[workspace]\n')
        with open(os.path.join(crate, "src", "lib.rs"), "w") as f:
            f.write(PROBE)
        subprocess.run([cargo, "build", "--quiet", "--offline"], cwd=crate, check=True,
                       env=dict(os.environ, RUSTC=rustc))
        library = next(os.path.join(crate, "target", "debug", name)
                       for name in os.listdir(os.path.join(crate, "target", "debug"))
                       if name.startswith("libxid_probe.") and not name.endswith(".d"))
        user = os.path.join(work, "user.rs")
        with open(user, "w") as f:
            f.write("xid_probe::probe!();\n")
        out = os.path.join(work, "classes")
        subprocess.run([rustc, "--edition", "2021", "--crate-type", "lib", "--emit", "metadata",
                        "--extern", f"xid_probe={library}", user, "-o",
                        os.path.join(work, "user.rmeta")],
                       capture_output=True, env=dict(os.environ, XID_PROBE_OUT=out))
        version = subprocess.run([rustc, "--version"], check=True, capture_output=True,
                                 text=True).stdout.strip()
        with open(out) as f:
            lines = f.read().split("\n")
    unicode = lines[0].split()[1]
    start, cont, emoji = set(), set(), set()
    for line in lines[1:]:
        if not line:
            continue
        point, kind = line.split()
        value = int(point, 16)
        if kind == "emoji":
            emoji.add(value)
            continue
        cont.add(value)
        if kind == "start":
            start.add(value)
    return version, unicode, start, cont, emoji


def ranges(points):
    found = []
    for c in sorted(points):
        if found and found[-1][1] == c - 1:
            found[-1][1] = c
        else:
            found.append([c, c])
    return found


def table(name, found):
    lines = [f"// {len(found)} ranges", f"constexpr CodeRange {name}[] = {{"]
    row = []
    for first, last in found:
        row.append(f"{{0x{first:X}, 0x{last:X}}},")
        if len(row) == 4:
            lines.append("    " + " ".join(row))
            row = []
    if row:
        lines.append("    " + " ".join(row))
    lines.append("};")
    return "\n".join(lines)


def main():
    version, unicode, start, cont, emoji = probe_rustc()
    out = sys.stdout
    out.write(f"// Generated by text_host/unicode/generate_xid.py from {version}'s lexer "
              f"(Unicode {unicode}); do not edit.\n")
    out.write("// clang-format off\n")
    out.write(table("kXidStart", ranges(start)) + "\n\n")
    out.write(table("kXidContinue", ranges(cont)) + "\n\n")
    out.write(table("kEmoji", ranges(emoji)) + "\n")
    out.write("// clang-format on\n")


if __name__ == "__main__":
    main()
