# The value macros' slips: each error as rustc reports it (the runner
# compares rendering/value_help.rs with rustc's own report), then the help
# chosen by the error's kind, its spans and the tokens.
kx check rendering/value_help.rs
# In the JSON: each error's notes and helps, and each fix with the source
# bytes it replaces and how sure it is (a choice is two spans of one help).
kx check --message-format=json rendering/value_help.rs 2>/dev/null |
  jq -r '"\(.spans[0].line_start):\(.spans[0].column_start) \(.message)",
         (.children[] | "  \(.level): \(.message)",
          (.spans[] | select(.suggested_replacement != null)
           | "    fix|\(.byte_start)|\(.byte_end)|\(.suggested_replacement | @json)|\(.suggestion_applicability)"))' |
  while IFS='|' read -r line begin end replacement applicability; do
    if [ "$line" = "    fix" ]; then
      printf '    `%s` -> %s (%s)\n' "$(tail -c +$((begin + 1)) rendering/value_help.rs | head -c $((end - begin)))" \
        "$replacement" "$applicability"
    else
      printf '%s\n' "$line"
    fi
  done
# --fix applies the sure fixes alone; --fix-maybe-incorrect the guesses
# too, but never one of several to choose from (the offset's sign).
dir=$(mktemp -d)
cp rendering/value_help.rs "$dir/"
kx check --fix "$dir/value_help.rs" 2>&1 | grep '^kairon-expand' | sed "s|$dir/||g"
diff rendering/value_help.rs "$dir/value_help.rs"
cp "$dir/value_help.rs" "$dir/sure.rs"
kx check --fix-maybe-incorrect "$dir/value_help.rs" 2>&1 | grep '^kairon-expand' | sed "s|$dir/||g"
diff "$dir/sure.rs" "$dir/value_help.rs"
rm -rf "$dir"
