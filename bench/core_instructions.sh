#!/usr/bin/env bash
# Instructions per macro call in the core (decode + expand + encode), counted
# by valgrind's callgrind: stable where timings are not. Each figure is
# (instructions of N calls - instructions of 0 calls) / N.
#
#   bench/core_instructions.sh [BUILD_DIR] [N]
#
# BUILD_DIR is a CMake build with -DKAIRON_BENCHMARKS=ON (default
# build/bench); its kairon_call target is built first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
calls=${2:-1000}
cmake --build "$build" -j4 --target kairon_call >/dev/null

instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$build/bench/kairon_call" "$@" 2>&1 |
    awk '/refs:/ { gsub(",", "", $NF); print $NF }'
}

per_call() {
  local name=$1 macro=$2 input=$3
  local none all
  none=$(instructions "$macro" "$input" 0)
  all=$(instructions "$macro" "$input" "$calls")
  printf '%-28s %8d\n' "$name" $(((all - none) / calls))
}

per_call 'date!' date '2024-03-15'
per_call 'time!' time '23:59:59.999_999_999'
per_call 'offset!' offset '-5:30'
per_call 'datetime!' datetime '2024-03-15 14:30:05.25 -5:30'
per_call '[year]-[month]-[day]' format_description '"[year]-[month]-[day]"'
per_call 'ISO 8601 with subseconds' format_description \
  '"[year]-[month]-[day]T[hour]:[minute]:[second].[subsecond][offset_hour sign:mandatory]:[offset_minute]"'
per_call 'nested optional' format_description \
  '"[hour]:[minute][optional [:[second][optional [.[subsecond]]]]]"'
# Failures: the compile error, led by the failure as data (its DIAGNOSTIC
# record).
per_call 'date! 2024-13-01 (fails)' date '2024-13-01'
per_call '[year]-[mnth]-[day] (fails)' format_description '"[year]-[mnth]-[day]"'
per_call '[hour repr:13] (fails)' format_description '"[hour repr:13]"'
