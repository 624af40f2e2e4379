# The tool as cargo's compiler wrapper, in front of a stand-in compiler that
# writes given lines on standard error: what it passes on. The error lines
# are the ones a stable rustc writes (check's own JSON, its span the whole
# literal, made into a macro's error on it: no children, an expansion).
scratch=$(mktemp -d)
stable_error() { # stable_error JQ-EDIT: check's first error as rustc reports it, edited
  kx check --message-format=json sources/placed.rs 2>/dev/null | head -n 1 |
    jq -c '{"$message_type": "diagnostic", message, code, level,
            spans: [.spans[0] + {expansion: {macro_decl_name: "format_description!"}}],
            children: [], rendered: "error: rendered by rustc\n"} | '"$1"
}
printf '#!/bin/sh\ncat "%s/lines" >&2\nprintf "to stdout\\n"\nexit "${EXIT:-0}"\n' "$scratch" >"$scratch/rustc"
chmod +x "$scratch/rustc"
wrapped() { KAIRON_EXPAND_RUSTC_WRAPPER= kx "$scratch/rustc" "$@" 2>"$scratch/out"; }
{
  stable_error .                                      # placed
  stable_error '.message = "invalid modifier"'        # another message: as it is
  stable_error '.spans[0].byte_start += 1'            # other bytes: as it is
  stable_error '.spans[0].file_name = "sources/absent.rs"'
  stable_error '.spans[0].expansion = null'           # not a macro's: as it is
  stable_error . | sed 's/"invalid component"/"invalid compon\\u0065nt"/'  # the same, escaped
  kx check --message-format=json sources/placed.rs 2>/dev/null | sed -n 2p |
    jq -c '{"$message_type": "diagnostic", message, code, level, spans, children, rendered}'
  printf 'a line that is not JSON\n'
  printf '{"$message_type":"artifact","artifact":"x.rmeta","emit":"metadata"}\n'
  printf 'a last line without its line break'
} >"$scratch/lines"
echo "== each line: placed (its primary span) or as it was"
wrapped --error-format=json --json=diagnostic-rendered-ansi,artifacts; echo "status $?"
labels=("the error on its literal" "another message" "other bytes" "a file that is not there"
        "no macro's expansion" "the same, a letter escaped" "a value macro's error" "not JSON" "an artifact notice"
        "a last line without its line break")
n=0
while IFS= read -r -u 3 given || [ -n "$given" ]; do
  IFS= read -r -u 4 passed || [ -n "$passed" ]
  if [ "$given" = "$passed" ]; then echo "${labels[n]}: as it was"; else echo "${labels[n]}: placed"; fi
  n=$((n + 1))
done 3<"$scratch/lines" 4<"$scratch/out"
sed -n 1p "$scratch/out" | jq -c '[.message, (.spans[0] | .byte_start, .byte_end, .line_start, .column_start, .column_end),
  [.children[] | .level + ": " + .message], (.children[] | .spans[] | .suggested_replacement)]'
sed -n 1p "$scratch/out" | jq -r .rendered
echo "== the short layout, when rustc is asked for it"
stable_error . >"$scratch/lines"
wrapped --error-format=json --json=diagnostic-rendered-ansi,diagnostic-short; echo "status $?"
jq -r .rendered "$scratch/out"
echo "== no JSON asked for: the compiler itself, its status"
EXIT=3 wrapped --print=file-names; echo "status $?"
cmp "$scratch/lines" "$scratch/out" && echo "standard error as the compiler wrote it"
echo "== the compiler's status, and its death by a signal"
EXIT=7 wrapped --error-format=json >/dev/null; echo "status $?"
printf '#!/bin/sh\nkill -TERM $$\n' >"$scratch/rustc"
wrapped --error-format=json; echo "status $?"
echo "== a wrapper set before runs in turn"
printf '#!/bin/sh\necho "inner wrapper: $(basename "$1") $2" >&2\nexec "$@"\n' >"$scratch/inner"
chmod +x "$scratch/inner"
printf '#!/bin/sh\nexit 0\n' >"$scratch/rustc"
KAIRON_EXPAND_RUSTC_WRAPPER="$scratch/inner" kx "$scratch/rustc" --error-format=json; echo "status $?"
rm -rf "$scratch"
echo "== a literal that macro_rules! hands on: placed where both versions agree"
scratch=$(mktemp -d)
printf '#!/bin/sh\ncat "%s/lines" >&2\n' "$scratch" >"$scratch/rustc"
chmod +x "$scratch/rustc"
forwarded_error() { # forwarded_error LITERAL: rustc's error on that literal of sources/forwarded.rs
  local begin
  begin=$(grep -bo -F "$1" sources/forwarded.rs | cut -d: -f1)
  jq -cn --argjson begin "$begin" --argjson stop "$((begin + ${#1}))" '{"$message_type": "diagnostic",
    message: "invalid component", code: null, level: "error",
    spans: [{file_name: "sources/forwarded.rs", byte_start: $begin, byte_end: $stop, is_primary: true,
             suggested_replacement: null, expansion: {macro_decl_name: "kairon_macros::format_description!"}}],
    children: [], rendered: "error: invalid component\n"}'
}
{ forwarded_error '"[year] [mnth]"'; forwarded_error '"[year]\\[mnth]"'; } >"$scratch/lines"
KAIRON_EXPAND_RUSTC_WRAPPER= kx "$scratch/rustc" --error-format=json 2>&1 |
  jq -r '.spans[0] as $s | if $s.line_start then "placed on \($s.line_start):\($s.column_start)-\($s.column_end), \(.children | length) children" else "as it was" end'
rm -rf "$scratch"
