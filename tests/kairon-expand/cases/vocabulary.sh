# The words check's help offers are the compiler's: every component name it
# lists compiles, every key it names for a component is accepted there, and
# every value it lists for a key compiles (`count` takes a number).
words() { sed -n 's/.*= help: .* \(takes\|accepts\|are\) //p' | tr -d '`,' | sed 's/ and / /; s/ or / /'; }
compiles() { kx format_description --items "\"$1\"" >/dev/null 2>&1; }
names=$(kx format_description '"[bogus_name]"' 2>&1 | words)
for name in $names; do
  keys=$(kx format_description "\"[$name zzzz:1]\"" 2>&1 | words | sed 's/^no modifiers$//; s/^the modifiers\? //')
  line="$name:"
  if [ -z "$keys" ] && ! compiles "[$name]"; then line="$line REFUSED"; fi
  for key in $keys; do
    values=$(kx format_description "\"[$name $key:zzzz]\"" 2>&1 | words)
    case "$values" in
      "a number from 1 to 65535") compiles "[$name $key:65535]" && line="$line $key=number" || line="$line $key=REFUSED" ;;
      *)
        line="$line $key="
        for value in $values; do compiles "[$name $key:$value]" && line="$line$value," || line="$line$value=REFUSED,"; done ;;
    esac
  done
  echo "$line"
done
