#!/usr/bin/env python3
"""Every compile-fail fixture's errors where `kairon-expand cargo` puts them
on a stable compiler, against where nightly rustc puts them with
`--cfg kairon_macros_unstable_subspan`.

Usage: placement_on_stable.py TOOL NIGHTLY_CARGO NIGHTLY_RUSTC SCRATCH_DIR

Writes a workspace into SCRATCH_DIR with one package per fixture of
tests/ui/fixtures (its edition as the fixture names it) and checks it twice
with `--message-format=json --keep-going`: through `TOOL cargo check` with
the stable `cargo` on PATH, and with the nightly cargo and rustc and the
cfg. Each error's message and primary span (file, bytes, lines, columns)
must be the same in both; and at least one of them must not be where plain
stable cargo has it, or the comparison would show nothing. Where
KAIRON_CARGO_CONFIG names a cargo configuration (Debian's crate sources),
it is the workspace's `.cargo/config.toml`. Prints one line per fixture and
`N passed, N failed`; exits non-zero on a failure.
"""

import os
import pathlib
import shutil
import subprocess
import sys

import cargo_messages

ROOT = pathlib.Path(__file__).resolve().parents[2]
FIXTURES = ROOT / "tests" / "ui" / "fixtures"
CFG = "--cfg kairon_macros_unstable_subspan"


def write_workspace(scratch):
    shutil.rmtree(scratch, ignore_errors=True)
    names = []
    for fixture in sorted(FIXTURES.glob("*.rs")):
        name = "f-" + fixture.stem.replace("_", "-")
        text = fixture.read_text(encoding="utf-8")
        edition = "2015" if text.startswith("// edition: 2015") else "2021"
        package = scratch / name
        (package / "src").mkdir(parents=True)
        (package / "src" / "lib.rs").write_text(text, encoding="utf-8")
        (package / "Cargo.toml").write_text(
            f'[package]\nname = "{name}"\nversion = "0.0.0"\nedition = "{edition}"\n'
            f"publish = false\n\n[dependencies]\n"
            f'kairon = {{ path = "{ROOT}/kairon" }}\n'
            f'kairon-macros = {{ path = "{ROOT}/kairon-macros" }}\n',
            encoding="utf-8",
        )
        names.append(name)
    members = ", ".join(f'"{name}"' for name in names)
    (scratch / "Cargo.toml").write_text(
        f'[workspace]\nmembers = [{members}]\nresolver = "2"\n', encoding="utf-8"
    )
    config = os.environ.get("KAIRON_CARGO_CONFIG")
    if config:
        (scratch / ".cargo").mkdir()
        shutil.copy(config, scratch / ".cargo" / "config.toml")
    return names


def errors(command, scratch, env):
    """package -> sorted [(message, file, bytes, lines and columns)]."""
    run = subprocess.run(
        command + ["check", "--workspace", "--keep-going", "--message-format=json"],
        cwd=scratch,
        env=env,
        capture_output=True,
        text=True,
    )
    found = {}
    for manifest, message, spans in cargo_messages.errors(run.stdout):
        where = [
            (s["file_name"], s["byte_start"], s["byte_end"], s["line_start"],
             s["column_start"], s["line_end"], s["column_end"])
            for s in spans
        ]
        found.setdefault(pathlib.Path(manifest).parent.name, []).append((message, where))
    if not found:
        sys.exit(f"no error from {' '.join(command)}:\n{run.stderr}")
    return {package: sorted(each) for package, each in found.items()}


def main():
    tool, nightly_cargo, nightly_rustc, scratch = sys.argv[1:5]
    tool = str(pathlib.Path(tool).resolve())
    scratch = pathlib.Path(scratch).resolve()
    names = write_workspace(scratch)
    base = {k: v for k, v in os.environ.items()
            if k not in ("RUSTC", "RUSTFLAGS", "CARGO", "RUSTC_WRAPPER")}
    stable = dict(base, CARGO_TARGET_DIR=str(scratch / "target-stable"))
    nightly = dict(base, CARGO_TARGET_DIR=str(scratch / "target-nightly"),
                   RUSTC=nightly_rustc, RUSTFLAGS=CFG)
    plain = errors(["cargo"], scratch, stable)
    ours = errors([tool, "cargo"], scratch, stable)
    compiler = errors([nightly_cargo], scratch, nightly)
    passed = failed = 0
    for name in names:
        if ours.get(name) == compiler.get(name):
            passed += 1
            print(f"ok      {name}")
            continue
        failed += 1
        print(f"FAILED  {name}: kairon-expand cargo on stable, then nightly with the cfg")
        for label, found in (("stable ", ours.get(name)), ("nightly", compiler.get(name))):
            for each in found or []:
                print(f"  {label} {each}")
    if plain == compiler:
        failed += 1
        print("FAILED  stable cargo itself places every error as nightly does: nothing compared")
    else:
        passed += 1
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
