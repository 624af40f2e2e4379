# A file that is not UTF-8 is refused as rustc refuses it, at its first
# byte that is not; the others are checked. In JSON every string is UTF-8,
# a file name that is not shown as Rust's lossy reading shows it.
dir=$(mktemp -d)
printf 'const A: &str = "a\xe2\x82";\nconst B: kairon::Date = kairon_macros::date!(2023-02-30);\n' >"$dir/latin.rs"
printf 'const A: kairon::Date = kairon_macros::date!(2023-02-30);\n' >"$dir/name"$'\xed\xa0\x80\xff'".rs"
(cd "$dir" && kx check latin.rs); echo "status $?"
(cd "$dir" && kx check --message-format=json name*.rs latin.rs) >"$dir/json"; echo "status $?"
# Valid UTF-8 throughout, and the fields that carry the names.
if iconv -f UTF-8 -t UTF-8 "$dir/json" >/dev/null; then echo "valid UTF-8"; fi
jq -r '[.message, (.spans[0].file_name // "-")] | @tsv' "$dir/json"
rm -rf "$dir"
