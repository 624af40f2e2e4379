#!/usr/bin/env bash
# What `kairon-expand cargo check` adds to `cargo check`'s wall time, on a
# generated crate of 200 files (each with a few invocations of the macros
# among plain code), in two forms: 10 of its files with a failing
# format-description invocation each, and none failing. Each form is
# checked cold (an empty build folder: the runtime, the macros and `cc`
# built too) and warm (only the crate checked again, after a change of its
# root file), by plain cargo and by the command, one after the other in
# each round (the order alternating from round to round), so that the
# machine's load falls on both alike. Prints, per form and state, the
# median seconds of each and their ratio.
#
#   bench/cargo_command.sh PATH-TO-KAIRON-EXPAND [ROUNDS] [JOBS]
#
# ROUNDS defaults to 5, JOBS (cargo's -j) to 4. Build the tool with
# -DCMAKE_BUILD_TYPE=Release. Where the scripts hand cargo Debian's crate
# sources (scripts/lib/cargo.sh), the crate gets them too.
set -euo pipefail
tool=$(realpath "${1:?usage: cargo_command.sh PATH-TO-KAIRON-EXPAND [ROUNDS] [JOBS]}")
rounds=${2:-5}
jobs=${3:-4}
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/cargo.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# make_crate DIR FAILING: the crate, FAILING of its files with an error.
make_crate() {
  local crate=$1 failing=$2 i description
  mkdir -p "$crate/src"
  cat >"$crate/Cargo.toml" <<EOF
[package]
name = "two-hundred"
version = "0.1.0"
edition = "2021"
publish = false

[workspace]

[dependencies]
kairon = { path = "$root/kairon" }
kairon-macros = { path = "$root/kairon-macros" }
EOF
  if [ -n "${KAIRON_CARGO_CONFIG:-}" ]; then
    mkdir -p "$crate/.cargo"
    cp "$KAIRON_CARGO_CONFIG" "$crate/.cargo/config.toml"
  fi
  : >"$crate/src/lib.rs"
  for i in $(seq -w 0 199); do
    echo "pub mod m$i;" >>"$crate/src/lib.rs"
    description='[year]-[month]-[day] [hour]:[minute]:[second]'
    # One file in twenty fails: ten of the two hundred.
    if [ "$failing" -gt 0 ] && [ $((10#$i % 20)) -eq 0 ]; then description='[year]-[mnth]-[day]'; fi
    cat >"$crate/src/m$i.rs" <<EOF
use kairon::format_description::BorrowedFormatItem as Item;
use kairon_macros::{date, datetime, format_description, offset, time};

pub const DAY: kairon::Date = date!(2024-03-15);
pub const NOON: kairon::Time = time!(12:00 pm);
pub const ZONE: kairon::UtcOffset = offset!(+5:30);
pub const WHEN: kairon::PrimitiveDateTime = datetime!(2024-03-15 9:30);
pub const FORMAT: &[Item<'_>] = format_description!("$description");

#[derive(Debug, Clone, PartialEq)]
pub struct Record {
    pub id: u64,
    pub name: String,
    pub values: Vec<u32>,
}

impl Record {
    pub fn new(id: u64, name: &str) -> Self {
        Record { id, name: name.to_string(), values: (0..16).collect() }
    }

    pub fn total(&self) -> u64 {
        self.values.iter().map(|v| u64::from(*v) * self.id).filter(|v| v % 3 != 0).sum()
    }

    pub fn label(&self) -> String {
        format!("{}#{}: {}", self.name, self.id, self.total())
    }
}

pub fn records(count: u64) -> Vec<Record> {
    (0..count).map(|id| Record::new(id, "m$i")).filter(|r| r.total() > 10).collect()
}
EOF
  done
}

# seconds CRATE COMMAND...: the wall seconds of one run of COMMAND in CRATE.
seconds() {
  local crate=$1 start end
  shift
  start=$(date +%s.%N)
  (cd "$crate" && CARGO_TARGET_DIR="$crate/target" "$@" >/dev/null 2>&1) || true
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}
median() { sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

plain=(cargo check -j "$jobs")
ours=("$tool" cargo check -j "$jobs")
printf '| crate | state | cargo check (s) | kairon-expand cargo check (s) | ratio |\n|---|---|---|---|---|\n'
for failing in 10 0; do
  crate="$dir/crate-$failing"
  make_crate "$crate" "$failing"
  for state in cold warm; do
    : >"$dir/plain" && : >"$dir/ours"
    (cd "$crate" && CARGO_TARGET_DIR="$crate/target" "${plain[@]}" >/dev/null 2>&1) || true
    for round in $(seq "$rounds"); do
      for which in plain ours; do
        # The order alternates, so that neither always runs second.
        [ $((round % 2)) -eq 0 ] && which=$([ "$which" = plain ] && echo ours || echo plain)
        if [ "$state" = cold ]; then rm -rf "$crate/target"; else touch "$crate/src/lib.rs"; fi
        if [ "$which" = plain ]; then
          seconds "$crate" "${plain[@]}" >>"$dir/plain"
        else
          seconds "$crate" "${ours[@]}" >>"$dir/ours"
        fi
      done
    done
    a=$(median <"$dir/plain") b=$(median <"$dir/ours")
    printf '| %s failing | %s | %s | %s | %s |\n' "$failing" "$state" "$a" "$b" \
      "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", b / a }')"
  done
done
