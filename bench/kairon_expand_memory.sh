#!/usr/bin/env bash
# Peak memory and printed bytes of kairon-expand on large inputs, measured
# with /usr/bin/time -v (maximum resident set size):
#   1. `check` on a file of valid invocations with one error (SIZE MB,
#      default 200): peak / file size;
#   2. `check` on one 50 MB line holding two errors: bytes printed, peak;
#   3. `format_description` on a 1 MiB description: peak / bytes printed.
#
#   bench/kairon_expand_memory.sh PATH-TO-KAIRON-EXPAND [SIZE-MB]
#
# Build the tool for it with -DCMAKE_BUILD_TYPE=Release. The inputs are
# generated in a temporary directory and removed afterwards.
set -eu  # no pipefail: `yes | head` ends `yes` by SIGPIPE
tool=$(realpath "${1:?usage: kairon_expand_memory.sh PATH-TO-KAIRON-EXPAND [SIZE-MB]}")
size_mb=${2:-200}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# peak KIND OUT-FILE COMMAND...: runs the command, its standard output and
# error into OUT-FILE; prints the peak resident set in bytes.
peak() {
  local out=$1
  shift
  /usr/bin/time -v -o "$dir/time" "$@" >"$out" 2>&1 || true
  awk '/Maximum resident set size/ { print $NF * 1024 }' "$dir/time"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# 1. Many invocations, one error.
file="$dir/many.rs"
line='const _: kairon::Date = date!(2024-03-15); const _: kairon::Time = kairon_macros::time!(12:30);'
{
  echo 'use kairon_macros::date;'
  yes "$line" | head -n $((size_mb * 1000 * 1000 / (${#line} + 1)))
  echo 'const _: kairon::Date = date!(2023-02-29);'
} >"$file"
bytes=$(wc -c <"$file")
start=$(date +%s.%N)
rss=$(peak "$dir/out1" "$tool" check "$file")
end=$(date +%s.%N)
echo "check, ${size_mb} MB of invocations, one error: file $bytes bytes, peak $rss bytes" \
  "($(ratio "$rss" "$bytes")x the file), $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }') s;" \
  "$(tail -n1 "$dir/out1")"

# 2. A 50 MB line with two errors.
file="$dir/long.rs"
{
  printf 'const A: kairon::Date = kairon_macros::date!(2023-02-29); const S: &str = "'
  head -c 50000000 /dev/zero | tr '\0' x
  printf '"; const B: kairon::Date = kairon_macros::date!(2023-02-30);\n'
} >"$file"
rss=$(peak "$dir/out2" "$tool" check "$file")
echo "check, one 50 MB line with two errors: $(wc -c <"$dir/out2") bytes printed, peak $rss bytes" \
  "($(ratio "$rss" "$(wc -c <"$file")")x the file)"

# 3. A 1 MiB description.
unit='[year]-[month]-[day] [hour]:[minute] '
{
  printf '"'
  yes "$unit" | head -n $(((1 << 20) / ${#unit})) | tr -d '\n'
  printf '"'
} >"$dir/description"
rss=$(peak "$dir/out3" sh -c '"$0" format_description <"$1"' "$tool" "$dir/description")
printed=$(wc -c <"$dir/out3")
echo "format_description, a 1 MiB description: $printed bytes printed, peak $rss bytes" \
  "($(ratio "$rss" "$printed")x the bytes printed)"
