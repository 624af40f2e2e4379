# Sourced by the test scripts: their count of checks, and the closing line
# `N passed, M failed` that scripts/test adds up over every runner.
#
#   pass [NAME]              a check passed (shown as `ok     NAME` when named)
#   fail NAME                a check failed: `FAILED NAME`
#   expect NAME COMMAND...   passes when COMMAND succeeds, else fails
#   tally                    the closing line; fails when a check failed

passed=0
failed=0
pass() {
  passed=$((passed + 1))
  if [ -n "${1:-}" ]; then printf 'ok     %s\n' "$1"; fi
}
fail() {
  failed=$((failed + 1))
  printf 'FAILED %s\n' "$1"
}
expect() {
  if "${@:2}"; then pass "$1"; else fail "$1"; fi
}
tally() {
  printf '%d passed, %d failed\n' "$passed" "$failed"
  [ "$failed" -eq 0 ]
}
