#!/usr/bin/env python3
"""The files the README names: each backquoted path of the checkout it
names is a tracked file or folder. Prints each one that is not.

Outside the Layout table a path is looked for from the root and from the
core's sources (`host/wire.cpp`, which "How to change it" names from
there), a file name alone (`wire.rs`) anywhere in the checkout; what the
user or the build makes (`src/main.rs` of the quick start, `build/`,
`vendor/`) is left out. In a row of the Layout table a path or a name is
looked for under the row's folder, at any depth (`item_model/modifier`
under `core_extra/`), and, in the rows of the C++ sources, under the core
and `core_extra/`; a name stands for its files of any extension
(`snippet` for `snippet.hpp` and `snippet.cpp`). Placeholders
(`<name>.rs`, `string_literal/…`) and the words that are no file
(`proc_macro`) are left out.

The other way round, every source file of the tool, the text host, the
core, the bridge and core_extra/ is named in a row of the Layout over its
folder, and is printed when it is not. Exits non-zero when anything was
printed.

    tests/readme/named_files.py ROOT
"""
import re
import subprocess
import sys

root = sys.argv[1]
files = [f for f in subprocess.run(["git", "-C", root, "ls-files"], check=True,
                                   capture_output=True, text=True).stdout.split("\n") if f]
# Every tracked file and folder, and each with its extension dropped.
names = set()
for f in files:
    parts = f.split("/")
    for i in range(1, len(parts) + 1):
        path = "/".join(parts[:i])
        names.add(path)
        names.add(re.sub(r"\.[a-z]+$", "", path))
basenames = {f.rsplit("/", 1)[-1] for f in files}

SOURCE = re.compile(r"\.(cpp|hpp|h|inc|py|rs|md|toml|sh|txt|json|bin|yml)$")
PATH = re.compile(r"[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*/?")
USERS = ("build/", "target/", "vendor/", ".cargo/", ".git/", "~/", "/", "src/", "settings.json",
         "compile_commands.json")
NOT_FILES = {"proc_macro", "escape_debug"}
CODE_FOLDERS = ("kairon-macros/cpp", "core_extra", "text_host", "tools")
# The rows whose bare names are files.
NAMED_BARE = CODE_FOLDERS + ("scripts", "tests/build")


def under(path, folder):
    """`path` (a file, a folder or a file without its extension) somewhere under `folder`."""
    path = path.rstrip("/")
    prefix = folder.rstrip("/") + "/"
    return any(n.startswith(prefix) and (n == prefix + path or n.endswith("/" + path))
               for n in names)


missing = []
in_layout = False
with open(f"{root}/README.md", encoding="utf-8") as readme:
    for line in readme:
        if line.startswith("## "):
            in_layout = line.strip() == "## Layout"
        row = in_layout and line.startswith("| `")
        if row:
            cells = line.split("|")
            folder = re.findall(r"`([^`]+)`", cells[1])[0].rstrip("/")
            line = "|".join(cells[2:])
        for word in re.findall(r"`([^`\s]+)`", line):
            if re.search(r"[<>…*$=:{}()\"'@,]", word) or not PATH.fullmatch(word) or word.startswith(("-", ".")) and "/" not in word:
                continue
            if row:
                bare = re.fullmatch(r"[a-z][a-z0-9_]*", word)
                if word in NOT_FILES or word.startswith(".cargo/") or not ("/" in word or SOURCE.search(word) or bare and folder.startswith(NAMED_BARE)):
                    continue
                if SOURCE.search(word) and "/" not in word and word in basenames:
                    continue
                folders = [folder] + (list(CODE_FOLDERS) if folder.startswith(CODE_FOLDERS) else [])
                if word.rstrip("/") not in names and not any(under(word, f) for f in folders):
                    missing.append(word)
            elif "/" in word:
                if word.startswith(USERS):
                    continue
                if word.rstrip("/") not in names and f"kairon-macros/cpp/src/{word}".rstrip("/") not in names:
                    missing.append(word)
            elif SOURCE.search(word) and not word.startswith(USERS) and word not in basenames:
                missing.append(word)
for word in sorted(set(missing)):
    print(word)

# The other way round: every source file of the tool, the text host, the
# core, the bridge and core_extra/ is named in a row of the Layout table over its folder
# (by its path from there, its name, or either without the extension).
rows = []
in_layout = False
with open(f"{root}/README.md", encoding="utf-8") as readme:
    for line in readme:
        if line.startswith("## "):
            in_layout = line.strip() == "## Layout"
        if in_layout and line.startswith("| `"):
            cells = line.split("|")
            rows.append((re.findall(r"`([^`]+)`", cells[1])[0].rstrip("/"),
                         set(w.rstrip("/") for w in re.findall(r"`([^`\s]+)`", "|".join(cells[2:])))))
unnamed = []
for f in files:
    if not f.startswith(CODE_FOLDERS + ("kairon-macros/src",)) or f.endswith(("CMakeLists.txt", ".inc")):
        continue
    named = False
    for folder, words in rows:
        if not f.startswith(folder + "/"):
            continue
        rest = f[len(folder) + 1:]
        parts = rest.split("/")
        # the file, any folder it lies in below the row's, with or without extension
        candidates = {"/".join(parts[i:]) for i in range(len(parts))}
        candidates |= {re.sub(r"\.[a-z]+$", "", c) for c in candidates}
        candidates |= {"/".join(parts[:i]) for i in range(1, len(parts))}
        if candidates & words:
            named = True
            break
    if not named:
        unnamed.append(f)
for f in sorted(unnamed):
    print(f"{f} (in no row of the Layout)")
sys.exit(1 if missing or unnamed else 0)
