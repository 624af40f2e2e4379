# A failure record the tool cannot read (the tests cut it short, or make it
# name a kind of failure that does not exist) is an internal error of the
# tool on that invocation: an error for the exit status, never a clean
# invocation. The invocations that succeed are checked as ever.
for damage in truncated malformed; do
  KAIRON_EXPAND_TEST_RECORD=$damage kx check --message-format=short sources/clean.rs sources/tree 2>&1
  echo "$damage: status $?"
  KAIRON_EXPAND_TEST_RECORD=$damage kx date 2023-02-30 2>&1 | sed -n 1,2p; echo "date: status ${PIPESTATUS[0]}"
done
KAIRON_EXPAND_TEST_RECORD=malformed kx date 2023-02-28 2>&1; echo "date: status $?"
