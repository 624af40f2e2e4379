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
PLACEHOLDER = re.compile(r"[<>…*$=:{}()\"'@,]")
USERS = ("build/", "target/", "vendor/", ".cargo/", ".git/", "~/", "/", "src/", "settings.json",
         "compile_commands.json")
NOT_FILES = {"proc_macro", "escape_debug"}
CODE_FOLDERS = ("kairon-macros/cpp", "core_extra", "text_host", "tools")
# The rows whose bare names (`snippet`) are files.
NAMED_BARE = CODE_FOLDERS + ("scripts", "tests/build")
# The folders whose every source file the Layout names.
LISTED = CODE_FOLDERS + ("kairon-macros/src",)


def readme_lines():
    """Each line of the README as (the Layout row's folder or None, its text
    after the row's first cell)."""
    in_layout = False
    with open(f"{root}/README.md", encoding="utf-8") as readme:
        for line in readme:
            if line.startswith("## "):
                in_layout = line.strip() == "## Layout"
            if in_layout and line.startswith("| `"):
                cells = line.split("|")
                folder = re.findall(r"`([^`]+)`", cells[1])[0].rstrip("/")
                yield folder, "|".join(cells[2:])
            else:
                yield None, line


def backquoted(text):
    return re.findall(r"`([^`\s]+)`", text)


def under(path, folder):
    """`path` (a file, a folder or a file without its extension) somewhere under `folder`."""
    path = path.rstrip("/")
    prefix = folder.rstrip("/") + "/"
    return any(n.startswith(prefix) and (n == prefix + path or n.endswith("/" + path))
               for n in names)


def missing_in_row(word, folder):
    bare = re.fullmatch(r"[a-z][a-z0-9_]*", word)
    if word in NOT_FILES or word.startswith(".cargo/"):
        return False
    if not ("/" in word or SOURCE.search(word) or bare and folder.startswith(NAMED_BARE)):
        return False
    if SOURCE.search(word) and "/" not in word and word in basenames:
        return False
    folders = [folder] + (list(CODE_FOLDERS) if folder.startswith(CODE_FOLDERS) else [])
    return word.rstrip("/") not in names and not any(under(word, f) for f in folders)


def missing_elsewhere(word):
    if word.startswith(USERS):
        return False
    if "/" in word:
        return (word.rstrip("/") not in names and
                f"kairon-macros/cpp/src/{word}".rstrip("/") not in names)
    return bool(SOURCE.search(word)) and word not in basenames


missing = set()
rows = []
for folder, text in readme_lines():
    words = backquoted(text)
    if folder is not None:
        rows.append((folder, {w.rstrip("/") for w in words}))
    for word in words:
        if PLACEHOLDER.search(word) or not PATH.fullmatch(word):
            continue
        if word.startswith(("-", ".")) and "/" not in word:
            continue
        if missing_in_row(word, folder) if folder is not None else missing_elsewhere(word):
            missing.add(word)
for word in sorted(missing):
    print(word)

# The other way round: a file is named in a row over its folder by its path
# from there, by that of a folder it lies in below the row's, or by either
# without the extension.
unnamed = []
for f in files:
    if not f.startswith(LISTED) or f.endswith(("CMakeLists.txt", ".inc")):
        continue
    named = False
    for folder, words in rows:
        if not f.startswith(folder + "/"):
            continue
        parts = f[len(folder) + 1:].split("/")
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
