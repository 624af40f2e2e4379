#!/usr/bin/env python3
"""rust-analyzer's proc-macro server running kairon-macros' error cases.

Usage: ra_proc_macro_srv.py SERVER DYLIB...

SERVER is the toolchain's `libexec/rust-analyzer-proc-macro-srv`, each DYLIB
kairon-macros built by that toolchain (with and without
`--cfg kairon_macros_unstable_subspan`). The server speaks JSON lines on
stdin and stdout; token trees go as its flat form (`FlatTree`: subtrees,
literals, puncts and idents as rows of numbers, the trees as tagged
indices) with plain numbers as spans. Such a host has no subspan and no
source text, so every format-description error must come back once, as
`::core::compile_error!` with its message, on the literal's span; a good
description must come back as its one brace group. Prints one line per
case and `N passed, N failed`; exits non-zero on a failure.
"""

import json
import os
import subprocess
import sys

NO_SUFFIX = 0xFFFFFFFF
# Literal kinds of the flat form.
STR, STR_RAW, BYTE_STR, BYTE_STR_RAW, INTEGER = 5, 6, 7, 8, 3
# Delimiter kinds.
INVISIBLE, BRACE = 0, 2
# Tags of an entry of `token_tree`.
SUBTREE, LITERAL, PUNCT, IDENT = 0, 1, 2, 3


def lit(kind, text, hashes=0):
    return ("literal", kind | hashes << 8, text)


def version(n):
    return [("ident", "version"), ("punct", "="), lit(INTEGER, str(n)), ("punct", ",")]


# (name, input tokens, the error's message or None for an expansion).
CASES = [
    ("lexer v1: unclosed bracket", [lit(STR, "[year")], "unclosed bracket"),
    ("lexer v2: invalid escape", version(2) + [lit(STR, r"ab\\x")], "invalid escape sequence"),
    ("parser v1: no component name", [lit(STR, "[ ]")], "expected component name"),
    ("parser v2: no component name", version(2) + [lit(STR_RAW, "[ ]", 1)], "expected component name"),
    ("validation v1: unknown component", [lit(STR, "[year]-[mnth]-[day]")], "invalid component"),
    ("validation v2: bad modifier value", version(2) + [lit(BYTE_STR, "[day padding:bogus]")],
     "invalid modifier value"),
    ("validation v1: missing modifier", [lit(BYTE_STR_RAW, "[ignore]", 2)], "missing required modifier"),
    ("escapes before the error", [lit(STR, r"\x5byear]\t[\u{6d}nth]")], "invalid component"),
    ("a good description", [lit(STR, "[year]-[month]-[day]")], None),
]


def flat_tree(tokens):
    """The input as the flat form: one invisible root holding `tokens`,
    token i on span i + 10."""
    tree = {"subtree": [], "literal": [], "punct": [], "ident": [], "token_tree": [], "text": []}
    tree["subtree"] = [0, 0, INVISIBLE, 0, len(tokens)]
    for i, token in enumerate(tokens):
        span = i + 10
        if token[0] == "literal":
            tree["token_tree"].append(len(tree["literal"]) // 4 << 2 | LITERAL)
            tree["literal"] += [span, len(tree["text"]), token[1], NO_SUFFIX]
            tree["text"].append(token[2])
        elif token[0] == "ident":
            tree["token_tree"].append(len(tree["ident"]) // 3 << 2 | IDENT)
            tree["ident"] += [span, len(tree["text"]), 0]
            tree["text"].append(token[1])
        else:
            tree["token_tree"].append(len(tree["punct"]) // 3 << 2 | PUNCT)
            tree["punct"] += [span, ord(token[1]), 0]
    return tree


def check(output, message):
    """What is wrong with the flat output `output`, or None."""
    entries = output["token_tree"]
    root = output["subtree"][0:5]
    top = entries[root[3]:root[3] + root[4]]
    if message is None:
        # The server gives a stream of one group as that group itself.
        if root[2] == BRACE:
            return None
        if len(top) != 1 or top[0] & 3 != SUBTREE or output["subtree"][(top[0] >> 2) * 5 + 2] != BRACE:
            return "the expansion is not one brace group"
        return None
    idents = [output["text"][output["ident"][i + 1]] for i in range(0, len(output["ident"]), 3)]
    texts = [output["text"][output["literal"][i + 1]] for i in range(0, len(output["literal"]), 4)]
    if len(top) != 8 or idents != ["core", "compile_error"]:
        return f"not one ::core::compile_error! (top-level trees {len(top)}, identifiers {idents})"
    if texts != [message]:
        return f"the message is {texts}, not [{message!r}]"
    return None


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    server, dylibs = sys.argv[1], sys.argv[2:]
    env = dict(os.environ, RUST_ANALYZER_INTERNALS_DO_NOT_USE="this is unstable")
    process = subprocess.Popen([server], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env, text=True)

    def request(body):
        process.stdin.write(json.dumps(body) + "\n")
        process.stdin.flush()
        line = process.stdout.readline()
        if not line:
            raise RuntimeError("the server ended")
        return json.loads(line)

    passed = failed = 0
    for dylib in dylibs:
        listed = request({"ListMacros": {"dylib_path": dylib}})
        names = [name for name, _ in listed["ListMacros"].get("Ok", [])]
        if "format_description" not in names:
            print(f"FAILED  {dylib}: the server lists {listed}")
            failed += 1
            continue
        for name, tokens, message in CASES:
            response = request({"ExpandMacro": {
                "lib": dylib, "env": [], "current_dir": None, "macro_name": "format_description",
                "macro_body": flat_tree(tokens), "attributes": None}})
            result = response.get("ExpandMacro", {})
            problem = check(result["Ok"], message) if "Ok" in result else f"no expansion: {response}"
            label = f"{os.path.basename(os.path.dirname(os.path.dirname(dylib)))}: {name}"
            if problem:
                print(f"FAILED  {label}: {problem}")
                failed += 1
            else:
                print(f"ok      {label}")
                passed += 1
    process.stdin.close()
    process.wait()
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
