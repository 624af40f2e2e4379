# A walk down 2,000 nested directories keeps one path and each level's
# names still to visit, not a path per level: it fits in 64 MiB of address
# space, where one path per level took 180 MB. (AddressSanitizer reserves
# more than that up front: under it the walk runs without the limit.)
dir=$(mktemp -d)
deep="$dir/c$(printf '/d%.0s' $(seq 2000))"
mkdir -p "$deep"
printf 'const A: kairon::Date = kairon_macros::date!(2023-02-30);\n' >"$deep/x.rs"
cp sources/clean.rs "$dir/c/top.rs"
bounded() { if grep -q __asan_init "$tool"; then "$@"; else (ulimit -v 65536 && "$@"); fi; }
(cd "$dir" && bounded "$tool" check --message-format=short c) 2>&1 | sed -E 's#(d/)+#d/.../#'
echo "status ${PIPESTATUS[0]}"
rm -rf "$dir"
