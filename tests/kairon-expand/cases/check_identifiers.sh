# Identifiers by Unicode's XID classes, as rustc lexes them: a full-width
# digit continues an identifier but starts no token, nor do U+037E (the
# Greek question mark) and a U+FEFF past the start of the file; a letter
# of any script starts one.
dir=$(mktemp -d)
printf 'fn f() { let x\xef\xbc\x91 = 1; let \xce\xb1\xce\xb2 = 2; let \xe5\x90\x8d = 3; }\nconst A: kairon::Date = kairon_macros::date!(2023-02-30);\nconst D: u32 = \xef\xbc\x91;\n' >"$dir/fullwidth.rs"
printf 'const A: kairon::Date = kairon_macros::date!(2023-02-30)\xcd\xbe\n' >"$dir/greek.rs"
printf 'const A: u8 = 1;\n\xef\xbb\xbfconst B: u8 = 2;\n' >"$dir/bom.rs"
(cd "$dir" && kx check fullwidth.rs greek.rs bom.rs); echo "status $?"
rm -rf "$dir"
