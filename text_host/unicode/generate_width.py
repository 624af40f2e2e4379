#!/usr/bin/env python3
"""Writes width_table.inc: how many display cells rustc's emitter gives each
code point on a source line, where it puts the carets under a span.

The widths are rustc's own, asked of it: a proc macro (built here in a
temporary folder, with no dependency; `RUSTC_BOOTSTRAP=1` lets it report one
error over many spans, as `proc_macro::Diagnostic` does on nightly) is handed
lines of items `"C" x`, every code point C once alone and once followed by
U+FE0F (the emoji presentation selector), and reports an error on every `x`
of a line at once. The carets rustc draws under the `x`s, in one row, give
the cells each item takes. A code point's width is that of C alone; the
second item checks that rustc counts a line character by character (an
emoji presentation sequence is no wider than its first character), which
the table assumes.

Four code points cannot stand in a string literal and are not asked: line
feed and carriage return (no source line holds them) and `"` and `\\`
(ASCII, one cell as every printable ASCII character).

    python3 text_host/unicode/generate_width.py > text_host/unicode/width_table.inc

RUSTC and CARGO name the compiler and cargo (default: those on PATH). The
run takes about two minutes, four compilers at a time.
"""
import concurrent.futures
import os
import re
import sys
import tempfile

import rustc_probe

PROBE = r'''
#![feature(proc_macro_diagnostic)]
use proc_macro::{Diagnostic, Level, TokenStream, TokenTree};

// An error on every identifier before each `;`.
#[proc_macro]
pub fn probe(input: TokenStream) -> TokenStream {
    let mut spans = Vec::new();
    for tree in input {
        match tree {
            TokenTree::Ident(ident) => spans.push(ident.span()),
            TokenTree::Punct(_) => {
                Diagnostic::spanned(std::mem::take(&mut spans), Level::Error, "w").emit();
            }
            _ => {}
        }
    }
    TokenStream::new()
}
'''

SKIPPED = {0x0A, 0x0D, 0x22, 0x5C}
PER_LINE = 128
PER_FILE = 340
JOBS = 4
VS16 = "\uFE0F"


def items():
    for c in range(0x110000):
        if c in SKIPPED or 0xD800 <= c <= 0xDFFF:
            continue
        yield c, chr(c)
        yield c, chr(c) + VS16


def probe_rustc():
    env = dict(os.environ, RUSTC_BOOTSTRAP="1")
    with tempfile.TemporaryDirectory() as work:
        library = rustc_probe.build(work, "width_probe", PROBE, env)
        asked = list(items())
        lines = []
        for start in range(0, len(asked), PER_LINE):
            lines.append("".join('"%s" x ' % text for _, text in asked[start:start + PER_LINE]) + ";")
        # rustc takes longer per error on a longer file: the lines go in
        # files of `PER_FILE`, four compilers at a time.
        runs = []
        for n, first in enumerate(range(0, len(lines), PER_FILE)):
            user = os.path.join(work, f"user{n}.rs")
            with open(user, "w", encoding="utf-8") as f:
                f.write("width_probe::probe! {\n" + "\n".join(lines[first:first + PER_FILE]) + "\n}\n")
            runs.append((first, user))
        def compile(run):
            first, user = run
            result = rustc_probe.compile_user(user, "width_probe", library, env, check=False,
                                              options=["--diagnostic-width=100000000"])
            return first, result.stderr.decode("utf-8").split("\n")

        with concurrent.futures.ThreadPoolExecutor(max_workers=JOBS) as pool:
            reports = list(pool.map(compile, runs))
        version = rustc_probe.version()
    # Each error: its source row `N | ...`, then the carets' row; line N of
    # a file is its line N - 2 (after the invocation's first line).
    carets = {}
    for first, report in reports:
        ours = False
        for i, row in enumerate(report):
            if row.startswith("error") or row.startswith("warning"):
                ours = row == "error: w"
            found = re.match(r"^(\d+) \| ", row)
            if ours and found and i + 1 < len(report):
                under = report[i + 1]
                bar = under.index("|")
                carets[first + int(found.group(1)) - 2] = [
                    m.start() - bar - 2 for m in re.finditer(r"\^", under)]
    widths = {}
    for n, start in enumerate(range(0, len(asked), PER_LINE)):
        positions = carets.get(n)
        chunk = asked[start:start + PER_LINE]
        if positions is None or len(positions) != len(chunk):
            sys.exit(f"line {n}: {len(chunk)} items, carets {positions and len(positions)}")
        # `"C" x `: the x at 3 + w from the item's start, the next item 2 after it.
        before = -2
        for (point, text), at in zip(chunk, positions):
            width = at - before - 5
            before = at
            if len(text) == 1:
                widths[point] = width
            elif width != widths[point]:
                sys.exit(f"U+{point:04X} U+FE0F: {width} cells, U+{point:04X} alone {widths[point]}")
    return version, widths


def main():
    version, widths = probe_rustc()
    # Runs of code points of one width other than one cell (a tab: four).
    runs = []
    for point in sorted(widths):
        width = widths[point]
        if width == 1:
            continue
        if runs and runs[-1][1] == point - 1 and runs[-1][2] == width:
            runs[-1][1] = point
        else:
            runs.append([point, point, width])
    out = sys.stdout
    out.write(f"// Generated by text_host/unicode/generate_width.py from {version}'s emitter; "
              "do not edit.\n")
    out.write("// clang-format off\n")
    out.write("// The code points whose cells are not one.\n")
    out.write(rustc_probe.table("kWidths", "WidthRange",
                   [(f"0x{a:X}", f"0x{b:X}", str(w)) for a, b, w in runs], 3) + "\n")
    out.write("// clang-format on\n")


if __name__ == "__main__":
    main()
