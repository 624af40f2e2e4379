# A 50 MB line with two errors: what is printed does not grow with it.
dir=$(mktemp -d)
{
  printf 'const A: kairon::Date = kairon_macros::date!(2023-02-29); const S: &str = "'
  head -c 50000000 /dev/zero | tr '\0' x
  printf '"; const B: kairon::Date = kairon_macros::date!(2023-02-30);\n'
} >"$dir/long.rs"
kx check "$dir/long.rs" >"$dir/out" 2>&1
echo "status $?"
echo "$(wc -c <"$dir/out") bytes printed"
sed "s|$dir/||" "$dir/out" | cut -c1-40
rm -rf "$dir"
