#!/usr/bin/env python3
"""What the macros add to their users' builds.

Generates four crates with the same N constants (default 5000) in a
temporary workspace and builds each with `cargo build` (dependencies built
once, beforehand):

  A  through kairon-macros;
  B  the same code already expanded, as kairon-expand prints it (the limit);
  C  the expansions through a do-nothing proc macro that parses its
     expansion text with `TokenStream::from_str`;
  D  as C, then every identifier given `Span::mixed_site()`, as the
     macros' output must (the floor of an exact output, done naively).

The constants follow a fixed mix: 6/20 `date!`, 4/20 `time!`, 3/20
`offset!`, 4/20 `datetime!` (12-hour clock, UTC), 3/20
`format_description!` from six descriptions.

  bench/expansion.py [--n N] [--runs R] [--keep]
      wall and CPU time, medians of R interleaved runs (default 5): A/B, A/C,
      A/D and the cost per invocation above B.
  bench/expansion.py --instructions [--n N] [--only-format] [--crates abcd]
      instruction counts of the rustc process under valgrind's callgrind
      (default N 300), per invocation above B; stable on a noisy machine.
      --only-format uses N times format_description!("[year]-[month]-[day]").
  bench/expansion.py --cxx g++ --cxx clang++ --cxx clang++=-Og ...
      A once for each C++ compiler given (each in a target directory of its
      own, measured in the same runs): COMPILER=LEVEL compiles the core at
      that optimisation level instead of the one build.rs picks (the flag
      is put last, where it overrides the one before). Without --cxx, A is
      built with the compiler `cc` picks (CXX or c++).

The crates go to a temporary directory that is removed afterwards (kept
with --keep). Needs cargo, cmake and a C++ compiler (to build
kairon-expand), and valgrind for --instructions.
"""

import argparse
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

DESCRIPTIONS = [
    '"[year]-[month]-[day]"',
    '"[year]-[month]-[day]T[hour]:[minute]:[second].[subsecond][offset_hour sign:mandatory]:[offset_minute]"',
    '"[weekday repr:short], [day] [month repr:short] [year] [hour]:[minute]:[second] '
    '[offset_hour sign:mandatory][offset_minute]"',
    '"[hour]:[minute][optional [:[second][optional [.[subsecond]]]]]"',
    'version = 2, "[first [[year]-[month]-[day]] [[year]-[ordinal]]]"',
    '"[hour repr:12]:[minute] [period case:lower]"',
]

# Which macro the i-th constant uses: 6 date, 4 time, 3 offset, 4 datetime,
# 3 format_description in every 20.
MIX = ["date"] * 6 + ["time"] * 4 + ["offset"] * 3 + ["datetime"] * 4 + ["format_description"] * 3
ORDER = [MIX[(i * 7) % 20] for i in range(20)]  # interleaved, the counts unchanged

TYPES = {
    "date": "kairon::Date",
    "time": "kairon::Time",
    "offset": "kairon::UtcOffset",
    "datetime": "kairon::OffsetDateTime",
    "format_description": "&[kairon::format_description::BorrowedFormatItem<'_>]",
}


def invocation(i, only_format):
    """The macro and its input for constant number i."""
    if only_format:
        return "format_description", DESCRIPTIONS[0]
    which = ORDER[i % 20]
    if which == "date":
        return which, "%04d-%02d-%02d" % (1900 + i % 200, 1 + i % 12, 1 + i % 28)
    if which == "time":
        return which, "%d:%02d:%02d.%03d" % (i % 24, i % 60, (i * 7) % 60, i % 1000)
    if which == "offset":
        return which, "%s%d:%02d" % ("-" if i % 2 else "+", i % 14, (i % 4) * 15)
    if which == "datetime":
        return which, "%04d-%02d-%02d %d:%02d pm UTC" % (2000 + i % 50, 1 + i % 12, 1 + i % 28,
                                                         1 + i % 12, i % 60)
    return which, DESCRIPTIONS[i % len(DESCRIPTIONS)]


NAIVE_LIB = r'''
//! The baselines: `parse!(r##"text"##)` is `text` parsed by the compiler;
//! `respan!` then gives every identifier the mixed-site span.
use proc_macro::{Group, Span, TokenStream, TokenTree};

fn text(input: TokenStream) -> String {
    let literal = input.to_string();
    literal[4..literal.len() - 3].to_owned()
}

#[proc_macro]
pub fn parse(input: TokenStream) -> TokenStream {
    text(input).parse().unwrap()
}

fn respan_all(stream: TokenStream) -> TokenStream {
    stream
        .into_iter()
        .map(|tree| match tree {
            TokenTree::Ident(mut ident) => {
                ident.set_span(Span::mixed_site());
                TokenTree::Ident(ident)
            }
            TokenTree::Group(group) => {
                let mut new = Group::new(group.delimiter(), respan_all(group.stream()));
                new.set_span(group.span());
                TokenTree::Group(new)
            }
            other => other,
        })
        .collect()
}

#[proc_macro]
pub fn respan(input: TokenStream) -> TokenStream {
    respan_all(text(input).parse().unwrap())
}
'''


def run(cmd, **kwargs):
    return subprocess.run(cmd, check=True, **kwargs)


def build_expander(jobs):
    build = os.path.join(ROOT, "build", "bench-expand")
    run(["cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release"], stdout=subprocess.DEVNULL)
    run(["cmake", "--build", build, "-j", str(jobs), "--target", "kairon-expand"],
        stdout=subprocess.DEVNULL)
    return os.path.join(build, "tools", "kairon-expand")


def expansions(expander, invocations):
    cache = {}
    for which, text in invocations:
        if (which, text) not in cache:
            out = run([expander, which, text], stdout=subprocess.PIPE, text=True).stdout
            cache[(which, text)] = out.strip()
    return cache


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def generate(work, n, expander, only_format):
    invocations = [invocation(i, only_format) for i in range(n)]
    expanded = expansions(expander, invocations)
    kairon = os.path.join(ROOT, "kairon")
    macros = os.path.join(ROOT, "kairon-macros")
    write(os.path.join(work, "Cargo.toml"),
          '[workspace]\nresolver = "2"\nmembers = ["a", "b", "c", "d", "naive"]\n')
    write(os.path.join(work, "naive", "Cargo.toml"),
          '[package]\nname = "naive"\nversion = "0.0.0"\nedition = "2021"\n\n'
          '[lib]\nproc-macro = true\n')
    write(os.path.join(work, "naive", "src", "lib.rs"), NAIVE_LIB)
    bodies = {
        "a": lambda which, text: "kairon_macros::%s!(%s)" % (which, text),
        "b": lambda which, text: expanded[(which, text)],
        "c": lambda which, text: 'naive::parse!(r##"%s"##)' % expanded[(which, text)],
        "d": lambda which, text: 'naive::respan!(r##"%s"##)' % expanded[(which, text)],
    }
    for name, body in bodies.items():
        deps = {"a": 'kairon = { path = "%s" }\nkairon-macros = { path = "%s" }\n' % (kairon, macros),
                "b": 'kairon = { path = "%s" }\n' % kairon}.get(
                    name, 'kairon = { path = "%s" }\nnaive = { path = "../naive" }\n' % kairon)
        write(os.path.join(work, name, "Cargo.toml"),
              '[package]\nname = "bench_%s"\nversion = "0.0.0"\nedition = "2021"\n\n'
              '[dependencies]\n%s' % (name, deps))
        lines = ["#![allow(clippy::all)]"]
        for i, (which, text) in enumerate(invocations):
            lines.append("pub const C%d: %s = %s;" % (i, TYPES[which], body(which, text)))
        write(os.path.join(work, name, "src", "lib.rs"), "\n".join(lines) + "\n")


def cargo_config():
    """The options that let cargo find `cc` without a registry, as the
    project's scripts do (scripts/lib/cargo.sh), where Debian installed it."""
    with open(os.path.join(ROOT, "Cargo.lock")) as f:
        found = re.search(r'name = "cc"\nversion = "([^"]+)"', f.read())
    if found and os.path.isdir("/usr/share/cargo/registry/cc-" + found.group(1)):
        return ["--config", os.path.join(ROOT, "scripts", "lib", "debian-crates.toml")]
    return []


def cargo_build(work, name, env):
    run(["cargo", "build", "-q"] + cargo_config() + ["-p", "bench_" + name], cwd=work, env=env)


def cargo_env(work, target, cxx=None):
    env = dict(os.environ)
    env["CARGO_TARGET_DIR"] = target
    env.pop("RUSTFLAGS", None)
    if cxx is not None:
        env["CXX"] = cxx
    return env


def variants(work, compilers):
    """A's builds: (label, CXX or None, target directory's name), one per
    --cxx. A compiler given a level runs through a wrapper that puts the
    level last; the wrapper has the compiler's file name, which is what
    `cc` knows a compiler's family by."""
    if not compilers:
        return [("A", None, "a")]
    found = []
    for i, given in enumerate(compilers):
        compiler, _, level = given.partition("=")
        cxx = compiler
        if level:
            cxx = os.path.join(work, "cxx-%d" % i, os.path.basename(compiler))
            write(cxx, '#!/bin/sh\nexec %s "$@" %s\n' % (compiler, level))
            os.chmod(cxx, 0o755)
        found.append(("A %s" % " ".join(filter(None, (compiler, level))), cxx, "a-%d" % i))
    return found


def touch(work, name):
    os.utime(os.path.join(work, name, "src", "lib.rs"))


def timed_build(work, name, env):
    touch(work, name)
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    cargo_build(work, name, env)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def builds(work, a_variants, crates, target):
    """(label, crate, environment) of each build: A once per variant, then
    the other crates named in `crates`."""
    found = []
    for name in crates:
        if name == "a":
            for label, cxx, directory in a_variants:
                found.append((label, "a", cargo_env(work, os.path.join(work, target + "-" + directory), cxx)))
        else:
            found.append((name.upper(), name, cargo_env(work, os.path.join(work, target))))
    return found


def times(work, n, runs, a_variants):
    measured = builds(work, a_variants, "abcd", "target")
    for _, name, env in measured:  # dependencies, and a first build of each
        cargo_build(work, name, env)
    samples = {label: ([], []) for label, _, _ in measured}
    for r in range(runs):
        for label, name, env in measured:
            wall, cpu = timed_build(work, name, env)
            samples[label][0].append(wall)
            samples[label][1].append(cpu)
        print("run %d/%d: %s" % (r + 1, runs, "  ".join(
            "%s %.2fs" % (label, samples[label][0][-1]) for label, _, _ in measured)), flush=True)
    med = {label: (statistics.median(w), statistics.median(c)) for label, (w, c) in samples.items()}
    width = max(len(label) for label in med)
    print("\nN = %d, medians of %d interleaved runs (cargo build, dev profile)" % (n, runs))
    print("%-*s %9s %9s" % (width, "", "wall s", "cpu s"))
    for label, _, _ in measured:
        print("%-*s %9.3f %9.3f" % (width, label, med[label][0], med[label][1]))
    for a, _, _ in a_variants:
        for other in "BCD":
            print("%s/%s  wall %.3f  cpu %.3f" % (a, other, med[a][0] / med[other][0],
                                                 med[a][1] / med[other][1]))
    for label in [a for a, _, _ in a_variants] + ["C", "D"]:
        print("%s above B: %.1f us wall, %.1f us cpu per invocation" % (
            label, (med[label][0] - med["B"][0]) / n * 1e6,
            (med[label][1] - med["B"][1]) / n * 1e6))


WRAPPER = r'''#!/bin/sh
# Runs rustc under callgrind for the benchmark crates only.
rustc="$1"; shift
case " $* " in
  *" --crate-name bench_"*)
    [ -e "$KAIRON_BENCH_OUT/on" ] || exec "$rustc" "$@"
    name=$(printf '%s\n' "$@" | grep -A1 -x -- --crate-name | tail -n1)
    exec valgrind --tool=callgrind --callgrind-out-file="$KAIRON_BENCH_OUT/$name.out" \
      "$rustc" "$@" 2>"$KAIRON_BENCH_OUT/$name.log" ;;
esac
exec "$rustc" "$@"
'''


def instructions(work, n, crates, a_variants):
    if shutil.which("valgrind") is None:
        sys.exit("--instructions needs valgrind")
    wrapper = os.path.join(work, "wrapper.sh")
    write(wrapper, WRAPPER)
    os.chmod(wrapper, 0o755)
    counts = {}
    measured = builds(work, a_variants, crates, "target-callgrind")
    for i, (label, name, env) in enumerate(measured):
        out = os.path.join(work, "callgrind", str(i))
        os.makedirs(out)
        env["RUSTC_WORKSPACE_WRAPPER"] = wrapper
        env["KAIRON_BENCH_OUT"] = out
        on = os.path.join(out, "on")
        # A first build, then the measured one after a touch: as in the timed
        # runs, the crate is rebuilt with its dependencies and incremental
        # state in place.
        cargo_build(work, name, env)
        touch(work, name)
        write(on, "")
        cargo_build(work, name, env)
        os.remove(on)
        with open(os.path.join(out, "bench_%s.log" % name)) as f:
            found = re.findall(r"Collected\s*:\s*(\d+)", f.read())
        counts[label] = int(found[-1])
    width = max(len(label) for label in counts)
    print("N = %d, instructions of the rustc process (callgrind; profiles in %s)" % (
        n, os.path.join(work, "callgrind")))
    for label, _, _ in measured:
        print("%-*s %15d" % (width, label, counts[label]))
    if "B" not in counts:
        return
    for label, _, _ in measured:
        if label != "B":
            print("%s above B: %d instructions per invocation" % (
                label, (counts[label] - counts["B"]) / n))
    if "D" in counts:
        for a, _, _ in a_variants:
            if a in counts:
                print("(%s - B) / (D - B): %.3f" % (
                    a, (counts[a] - counts["B"]) / (counts["D"] - counts["B"])))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--n", type=int)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--instructions", action="store_true")
    parser.add_argument("--only-format", action="store_true")
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("--crates", default="abcd", help="which of A, B, C, D to count (abcd)")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--cxx", action="append", default=[], metavar="COMPILER[=LEVEL]",
                        help="build A with this C++ compiler, at this level (repeatable)")
    args = parser.parse_args()
    n = args.n or (300 if args.instructions else 5000)
    expander = build_expander(args.jobs)
    work = tempfile.mkdtemp(prefix="kairon-bench-")
    try:
        generate(work, n, expander, args.only_format)
        a_variants = variants(work, args.cxx)
        if args.instructions:
            instructions(work, n, args.crates, a_variants)
        else:
            times(work, n, args.runs, a_variants)
    finally:
        if args.keep:
            print("crates kept in", work)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
