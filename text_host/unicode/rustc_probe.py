"""What the table generators beside this file share: a proc macro built to
ask rustc something, and the rows of a C++ table.

A probe is a crate of its own (no dependency), built with cargo in a
temporary folder; RUSTC and CARGO name the compiler and cargo (default:
those on PATH).
"""
import os
import subprocess


def rustc():
    return os.environ.get("RUSTC", "rustc")


def version():
    return subprocess.run([rustc(), "--version"], check=True, capture_output=True,
                          text=True).stdout.strip()


def build(work, name, source, env=None):
    """Builds the proc macro crate `name` of `source` in `work`: its library."""
    env = dict(env or os.environ, RUSTC=rustc())
    crate = os.path.join(work, name)
    os.makedirs(os.path.join(crate, "src"))
    with open(os.path.join(crate, "Cargo.toml"), "w") as f:
        f.write(f'[package]\nname = "{name}"\nversion = "0.0.0"\nedition = "2021"\n'
                '[lib]\nproc-macro = true\n[workspace]\n')
    with open(os.path.join(crate, "src", "lib.rs"), "w") as f:
        f.write(source)
    subprocess.run([os.environ.get("CARGO", "cargo"), "build", "--quiet", "--offline"],
                   cwd=crate, check=True, env=env)
    debug = os.path.join(crate, "target", "debug")
    return next(os.path.join(debug, entry) for entry in os.listdir(debug)
                if entry.startswith(f"lib{name}.") and not entry.endswith(".d"))


def compile_user(path, name, library, env=None, check=True, options=(), output=None):
    """rustc on the file `path`, which uses the probe `name`: its result."""
    return subprocess.run([rustc(), "--edition", "2021", "--crate-type", "lib", "--emit",
                           "metadata", *options, "--extern", f"{name}={library}", path, "-o",
                           output or path + ".rmeta"],
                          check=check, capture_output=True, env=env or os.environ)


def table(name, kind, entries, per_row):
    """`constexpr KIND NAME[]` of rows, each a tuple of C++ expressions."""
    lines = [f"// {len(entries)} ranges", f"constexpr {kind} {name}[] = {{"]
    row = []
    for entry in entries:
        row.append("{" + ", ".join(entry) + "},")
        if len(row) == per_row:
            lines.append("    " + " ".join(row))
            row = []
    if row:
        lines.append("    " + " ".join(row))
    lines.append("};")
    return "\n".join(lines)


def ranges(points):
    """Runs of consecutive code points: [first, last]."""
    found = []
    for c in sorted(points):
        if found and found[-1][1] == c - 1:
            found[-1][1] = c
        else:
            found.append([c, c])
    return found


def code_ranges(name, points):
    return table(name, "CodeRange", [(f"0x{a:X}", f"0x{b:X}") for a, b in ranges(points)], 4)
