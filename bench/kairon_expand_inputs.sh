#!/usr/bin/env bash
# Peak memory of what kairon-expand reads before it checks anything:
#   1. `check` on chains of 1,000 and 2,000 nested folders (one file at the
#      bottom): the peak resident set above that of an empty file, which a
#      walk that keeps one path and each level's names holds to a few
#      hundred bytes a level;
#   2. `tokens` on standard input through a pipe, 300 MiB of white space
#      and then 1025 MiB, past the 1024 MiB that every command reads at
#      most: the peak and the time, and what the tool said.
#
#   bench/kairon_expand_inputs.sh PATH-TO-KAIRON-EXPAND
#
# Build the tool with -DCMAKE_BUILD_TYPE=Release. The folders are made in a
# temporary folder; the pipe is fed by `head -c` of /dev/zero turned into
# spaces.
set -eu
tool=$(realpath "${1:?usage: kairon_expand_inputs.sh PATH-TO-KAIRON-EXPAND}")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# peak COMMAND...: the peak resident set of COMMAND in bytes, then its
# wall time, on one line.
peak() {
  /usr/bin/time -f '%M %e' -o "$dir/time" "$@" >/dev/null 2>"$dir/said" || true
  tail -n1 "$dir/time" | awk '{ printf "%d %s\n", $1 * 1024, $2 }'
}

: >"$dir/empty.rs"
base=$(peak "$tool" check "$dir/empty.rs" | cut -d' ' -f1)
for depth in 1000 2000; do
  (cd "$dir" && mkdir -p "chain$depth$(printf '/d%.0s' $(seq "$depth"))" &&
    printf 'const A: kairon::Date = kairon_macros::date!(2024-01-01);\n' \
      >"chain$depth$(printf '/d%.0s' $(seq "$depth"))/x.rs")
  read -r bytes _ < <(cd "$dir" && peak "$tool" check "chain$depth")
  above=$((bytes > base ? bytes - base : 0))
  echo "1. $depth nested folders: peak above an empty file's $above bytes" \
    "($((above / depth)) a level); $(tail -n1 "$dir/said")"
done

for mib in 300 1025; do
  read -r bytes seconds < <(peak sh -c "head -c $((mib << 20)) /dev/zero | tr '\\0' ' ' | '$tool' tokens")
  echo "2. $mib MiB through a pipe to tokens: peak $((bytes >> 20)) MiB, $seconds s;" \
    "said: $(head -c 200 "$dir/said" | head -n1)"
done
