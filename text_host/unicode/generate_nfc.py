#!/usr/bin/env python3
"""Writes nfc_table.inc: what rustc's lexer does to an identifier, which it
puts in Unicode's normalization form C (NFC), as data for the text host to
do the same.

The data are rustc's own, asked of it: a proc macro (built here in a
temporary folder, with no dependency) hands strings to
`proc_macro::Ident::new`, which normalizes an identifier as rustc's lexer
does, and writes back what it made of them. Every string is `_` and
identifier characters (the classes of xid_table.inc); `_` composes with
nothing, so a string of `_`-led pieces is normalized piece by piece. Asked:

  - every identifier character C after `_`: what it becomes alone (the
    characters NFC always replaces);
  - which characters are reordered after others (`_ A B` becoming `_ B A`):
    the canonical combining classes, as ranks that keep their order;
  - every pair of a character L that stays a starter and a character C that
    is no identifier's first character (the marks and signs that compose),
    `_ L C`: the pairs that become one character, and which;
  - the Hangul syllables, as NFC composes them by their arithmetic;
  - then, as a check, a sample of sequences (a composed character or a
    base, one to four marks in random order) that the table's NFC must
    normalize as rustc does, or this script fails.

    python3 text_host/unicode/generate_nfc.py > text_host/unicode/nfc_table.inc

RUSTC and CARGO name the compiler and cargo (default: those on PATH). The
run takes two minutes or so, four compilers at a time, and a few GiB of disk in
the temporary folder.
"""
import concurrent.futures
import os
import random
import re
import sys
import tempfile

import rustc_probe

PROBE = r'''
use proc_macro::{Ident, Span, TokenStream};

#[proc_macro]
pub fn probe(_: TokenStream) -> TokenStream {
    std::panic::set_hook(Box::new(|_| {}));
    let input = std::fs::read_to_string(std::env::var("NFC_PROBE_IN").unwrap()).unwrap();
    let mut out = String::new();
    for line in input.split('\n') {
        let made = std::panic::catch_unwind(|| Ident::new(line, Span::call_site()).to_string());
        out.push_str(made.as_deref().unwrap_or("!"));
        out.push('\n');
    }
    std::fs::write(std::env::var("NFC_PROBE_OUT").unwrap(), out).unwrap();
    TokenStream::new()
}
'''

JOBS = 4
HANGUL_FIRST, HANGUL_LAST = 0xAC00, 0xD7A3
L_BASE, V_BASE, T_BASE = 0x1100, 0x1161, 0x11A7
L_COUNT, V_COUNT, T_COUNT = 19, 21, 28


def xid_classes():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "xid_table.inc")) as f:
        text = f.read()

    def table(name):
        part = text[text.index(name):]
        part = part[:part.index("};")]
        points = set()
        for first, last in re.findall(r"\{0x([0-9A-F]+), 0x([0-9A-F]+)\}", part):
            points.update(range(int(first, 16), int(last, 16) + 1))
        return points

    return table("kXidStart"), table("kXidContinue")


class Rustc:
    """Runs the probe on lists of strings, each list one compilation."""

    def __init__(self, work):
        self.work = work
        self.library = rustc_probe.build(work, "nfc_probe", PROBE)
        self.user = os.path.join(work, "user.rs")
        with open(self.user, "w") as f:
            f.write("nfc_probe::probe!();\n")
        self.runs = 0
        self.version = rustc_probe.version()

    def one(self, lines):
        self.runs += 1
        n = self.runs
        given = os.path.join(self.work, f"in{n}")
        made = os.path.join(self.work, f"out{n}")
        with open(given, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
        rustc_probe.compile_user(self.user, "nfc_probe", self.library,
                                 env=dict(os.environ, NFC_PROBE_IN=given, NFC_PROBE_OUT=made),
                                 output=os.path.join(self.work, f"user{n}.rmeta"))
        with open(made, encoding="utf-8") as f:
            out = f.read().split("\n")[:-1]
        os.remove(given)
        os.remove(made)
        if len(out) != len(lines):
            sys.exit(f"asked {len(lines)} strings, rustc gave {len(out)}")
        return out

    def many(self, batches):
        """Each batch a list of strings; their results, in order."""
        with concurrent.futures.ThreadPoolExecutor(max_workers=JOBS) as pool:
            return list(pool.map(self.one, batches))

    def normalize(self, strings, per_run=200000):
        batches = [strings[i:i + per_run] for i in range(0, len(strings), per_run)]
        out = []
        for part in self.many(batches):
            out.extend(part)
        return out


def pieces(result, count):
    """The `_`-led pieces of a normalized string, without their `_`."""
    parts = result.split("_")[1:]
    if len(parts) != count:
        sys.exit(f"expected {count} pieces, got {len(parts)}")
    return parts


def main():
    start, cont = xid_classes()
    with tempfile.TemporaryDirectory() as work:
        rustc = Rustc(work)
        identifier = sorted(c for c in cont if c > 0x7F)
        # What each character becomes alone.
        alone = rustc.normalize(["_" + chr(c) for c in identifier])
        replaced = {}
        for c, made in zip(identifier, alone):
            if made == "!" or made[0] != "_":
                sys.exit(f"U+{c:04X}: rustc made {made!r} of it")
            if made[1:] != chr(c):
                replaced[c] = made[1:]
        stable = [c for c in identifier if c not in replaced]
        # Which characters reorder: against U+0334 (the lowest class) and
        # U+0345 (the highest).
        low, high = "\u0334", "\u0345"
        tests = []
        for c in stable:
            tests.append("_" + chr(c) + low)
            tests.append("_" + high + chr(c))
        made = rustc.normalize(tests)
        marks = []
        for n, c in enumerate(stable):
            after_low = made[2 * n] == "_" + low + chr(c)
            before_high = made[2 * n + 1] == "_" + chr(c) + high
            if after_low or before_high or chr(c) in (low, high):
                marks.append(c)
        # Ranks: a mark's rank is the number of classes below its own.
        lines = ["".join("_" + chr(a) + chr(b) for b in marks) for a in marks]
        results = rustc.normalize(lines, per_run=64)
        below = {}
        for a, result in zip(marks, results):
            parts = pieces(result, len(marks))
            below[a] = {b for b, part in zip(marks, parts) if part == chr(b) + chr(a)}
        classes = sorted({len(below[a]) for a in marks})
        rank = {a: classes.index(len(below[a])) + 1 for a in marks}
        # Pairs that compose: every stable starter L (the Hangul syllables
        # and jamo by arithmetic) with every character C that cannot start
        # an identifier.
        hangul = lambda c: HANGUL_FIRST <= c <= HANGUL_LAST or 0x1100 <= c <= 0x11FF
        ascii = [c for c in range(0x30, 0x7B) if chr(c).isalnum()]
        firsts = ascii + [c for c in stable if c not in rank and not hangul(c)]
        seconds = [c for c in stable if c not in start and not hangul(c)]
        pairs = {}
        per_line = 4096
        chunks = [firsts[i:i + per_line] for i in range(0, len(firsts), per_line)]

        def run(group):
            lines = ["".join("_" + chr(first) + chr(second) for first in chunk)
                     for second in group for chunk in chunks]
            found = []
            results = iter(rustc.one(lines))
            for second in group:
                for chunk in chunks:
                    for first, part in zip(chunk, pieces(next(results), len(chunk))):
                        if len(part) == 1:
                            found.append((ord(part), first, second))
            return found

        groups = [seconds[i:i + 48] for i in range(0, len(seconds), 48)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=JOBS) as pool:
            for found in pool.map(run, groups):
                for made_of, first, second in found:
                    pairs.setdefault(made_of, []).append((first, second))
        # Of the pairs that make one character, the one its canonical
        # decomposition is: in canonical order once its first is decomposed.
        composed = {}

        def decomposed(c):
            if c in replaced:
                return "".join(decomposed(ord(x)) for x in replaced[c])
            if c in composed:
                first, second = composed[c]
                return decomposed(first) + chr(second)
            return chr(c)

        def in_order(text):
            ranks = [rank.get(ord(x), 0) for x in text]
            return all(a <= b or b == 0 for a, b in zip(ranks, ranks[1:]))

        pending = dict(pairs)
        while pending:
            progress = False
            for made_of in sorted(pending):
                found = pending[made_of]
                if any(first in pending for first, _ in found):
                    continue
                # (A second that decomposes never meets its first in NFC's
                # composing: such a pair says nothing of its own.)
                canonical = [p for p in found if in_order(decomposed(p[0]) + chr(p[1]))
                             and p[1] not in pairs and p[1] not in replaced]
                if len(found) == 1:
                    canonical = found
                if len(canonical) != 1:
                    sys.exit(f"U+{made_of:04X}: pairs {found}, canonical {canonical}")
                composed[made_of] = canonical[0]
                del pending[made_of]
                progress = True
            if not progress:
                sys.exit(f"pairs that make one another: {sorted(pending)[:10]}")
        table_nfc = Nfc(replaced, rank, composed)
        # Hangul by arithmetic, and a sample of sequences, as rustc has them.
        samples = []
        for l in range(L_COUNT):
            for v in range(V_COUNT):
                samples.append("_" + chr(L_BASE + l) + chr(V_BASE + v))
                for t in range(1, T_COUNT, 9):
                    samples.append("_" + chr(L_BASE + l) + chr(V_BASE + v) + chr(T_BASE + t))
        for s in range(HANGUL_FIRST, HANGUL_LAST + 1, 28):
            for t in range(1, T_COUNT):
                samples.append("_" + chr(s) + chr(T_BASE + t))
        rng = random.Random(1)
        bases = sorted(composed) + firsts[:: max(1, len(firsts) // 5000)]
        mark_list = sorted(rank) + [second for _, second in composed.values()]
        for _ in range(200000):
            text = chr(rng.choice(bases)) + "".join(chr(rng.choice(mark_list))
                                                     for _ in range(rng.randint(1, 4)))
            samples.append("_" + text)
        for c in sorted(replaced):
            samples.append("_" + chr(c) + chr(rng.choice(mark_list)))
        made = rustc.normalize(samples)
        wrong = [(s, m, table_nfc.normalize(s)) for s, m in zip(samples, made)
                 if table_nfc.normalize(s) != m]
        if wrong:
            sys.exit(f"{len(wrong)} sequences normalized otherwise than by rustc, such as "
                     + ", ".join(f"{s!r}: rustc {m!r}, table {t!r}" for s, m, t in wrong[:5]))
        write(sys.stdout, rustc.version, replaced, rank, composed, len(samples))


class Nfc:
    """NFC from the tables, as the text host computes it."""

    def __init__(self, replaced, rank, composed):
        self.replaced = replaced
        self.rank = rank
        self.composed = composed
        self.pair = {(first, second): made for made, (first, second) in composed.items()}

    def decompose(self, c, out):
        if HANGUL_FIRST <= c <= HANGUL_LAST:
            index = c - HANGUL_FIRST
            out.append(L_BASE + index // (V_COUNT * T_COUNT))
            out.append(V_BASE + index % (V_COUNT * T_COUNT) // T_COUNT)
            if index % T_COUNT:
                out.append(T_BASE + index % T_COUNT)
        elif c in self.replaced:
            for x in self.replaced[c]:
                self.decompose(ord(x), out)
        elif c in self.composed:
            first, second = self.composed[c]
            self.decompose(first, out)
            out.append(second)
        else:
            out.append(c)

    def normalize(self, text):
        points = []
        for x in text:
            self.decompose(ord(x), points)
        # Canonical order: a run of marks sorted by rank, stably.
        i = 0
        while i < len(points):
            if self.rank.get(points[i], 0) == 0:
                i += 1
                continue
            j = i
            while j < len(points) and self.rank.get(points[j], 0):
                j += 1
            points[i:j] = sorted(points[i:j], key=lambda p: self.rank[p])
            i = j
        # Composition: each character with the last starter, unless a
        # character between them of its rank or higher blocks it.
        if not points:
            return ""
        out = [points[0]]
        starter = 0
        last = self.rank.get(points[0], 0)
        if last != 0:
            last = 1 << 16
        for p in points[1:]:
            r = self.rank.get(p, 0)
            made = self.compose(out[starter], p)
            if made is not None and (last < r or last == 0):
                out[starter] = made
                continue
            if r == 0:
                starter = len(out)
            last = r
            out.append(p)
        return "".join(chr(p) for p in out)

    def compose(self, first, second):
        if L_BASE <= first < L_BASE + L_COUNT and V_BASE <= second < V_BASE + V_COUNT:
            return HANGUL_FIRST + ((first - L_BASE) * V_COUNT + second - V_BASE) * T_COUNT
        if (HANGUL_FIRST <= first <= HANGUL_LAST and (first - HANGUL_FIRST) % T_COUNT == 0
                and T_BASE < second < T_BASE + T_COUNT):
            return first + second - T_BASE
        return self.pair.get((first, second))


def ranges_of(values):
    """Runs of consecutive code points with one value: (first, last, value)."""
    runs = []
    for c in sorted(values):
        if runs and runs[-1][1] == c - 1 and runs[-1][2] == values[c]:
            runs[-1][1] = c
        else:
            runs.append([c, c, values[c]])
    return runs


def cpp_text(text):
    return 'U"' + "".join(f"\\U{ord(x):08X}" for x in text) + '"'


def write(out, version, replaced, rank, composed, checked):
    out.write(f"// Generated by text_host/unicode/generate_nfc.py from {version}'s lexer "
              f"({checked} sequences checked against it); do not edit.\n")
    out.write("// clang-format off\n")
    out.write(f"// The characters NFC replaces wherever they stand, and by what.\n")
    out.write(f"constexpr Replacement kReplaced[] = {{\n")
    for c in sorted(replaced):
        out.write(f"    {{0x{c:X}, {cpp_text(replaced[c])}}},\n")
    out.write("};\n\n")
    runs = ranges_of(rank)
    out.write(f"// The marks NFC reorders, by rank (their classes' order), {len(runs)} runs.\n")
    out.write("constexpr RankRange kRanks[] = {\n")
    for first, last, value in runs:
        out.write(f"    {{0x{first:X}, 0x{last:X}, {value}}},\n")
    out.write("};\n\n")
    out.write("// The pairs NFC composes, by their first and second (Hangul aside).\n")
    out.write("constexpr Composition kCompositions[] = {\n")
    for made, (first, second) in sorted(composed.items(), key=lambda kv: kv[1]):
        out.write(f"    {{0x{first:X}, 0x{second:X}, 0x{made:X}}},\n")
    out.write("};\n// clang-format on\n")


if __name__ == "__main__":
    main()
