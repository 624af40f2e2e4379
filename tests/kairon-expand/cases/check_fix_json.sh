# A fix in the JSON: the help's child span covers the source bytes of the
# word (through the escape, inside the raw string), its replacement written
# as that literal's text, and says how sure it is (applicability.rs: one
# case of each kind).
for source in sources/fixes.rs sources/applicability.rs; do
  echo "$source"
  kx check --message-format=json "$source" 2>/dev/null |
    jq -r '.children[].spans[] | select(.suggested_replacement != null)
           | "\(.byte_start) \(.byte_end) \(.line_start):\(.column_start)-\(.line_end):\(.column_end) \(.suggested_replacement) \(.suggestion_applicability)"' |
    while read -r begin end at replacement applicability; do
      printf '%s %s -> %s (%s)\n' "$at" "$(tail -c +$((begin + 1)) "$source" | head -c $((end - begin)))" \
        "$replacement" "$applicability"
    done
done
