# An invocation nested 1,100 deep (deeper than the wire between host and
# macros carries) is an error on that invocation, and the run goes on.
kx check --message-format=short rendering/deep.rs 2>&1 | grep -E "error|checked" | cut -c1-72
