# Standard input is bounded for every command that reads it as for `check
# -`, with the same message: redirected from a file over the limit (a
# sparse one), by its size, unread. (Through a pipe, the same reader stops
# at the limit: the C++ test KaironExpandInputs.)
dir=$(mktemp -d)
truncate -s 1025M "$dir/big"
for command in tokens date datetime offset time format_description 'format_description --items' 'check -'; do
  kx $command <"$dir/big" 2>&1; echo "$command: status $?"
done
rm -rf "$dir"
