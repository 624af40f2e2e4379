# A directory that cannot be read is reported by its own path with the
# reason, and the walk goes on past it. (Run as an ordinary user: root
# reads every directory.)
dir=$(mktemp -d)
mkdir -p "$dir/tree/a_closed" "$dir/tree/b_open"
cp sources/clean.rs "$dir/tree/a_closed/lib.rs"
printf 'const A: kairon::Date = kairon_macros::date!(2023-02-30);\n' >"$dir/tree/b_open/lib.rs"
chmod 755 "$dir"
chmod 000 "$dir/tree/a_closed"
as_user() { if [ "$(id -u)" = 0 ]; then setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; else "$@"; fi; }
(cd "$dir" && as_user "$tool" check tree); echo "status $?"
chmod 755 "$dir/tree/a_closed"
rm -rf "$dir"
