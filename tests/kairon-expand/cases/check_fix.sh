# --fix rewrites each sure fix in place (a second error behind the first is
# fixed in the next round; a guess, `12` for `13`, is left), keeps the
# file's mode, leaves no temporary file, and reports what it could not fix
# as check does.
dir=$(mktemp -d)
cp sources/fixes.rs sources/clean.rs "$dir/"
chmod 640 "$dir/fixes.rs"
ln -s fixes.rs "$dir/link.rs"
kx check --fix "$dir/link.rs" "$dir/clean.rs" 2>&1 | sed "s|$dir/||g"; echo "status ${PIPESTATUS[0]}"
diff sources/fixes.rs "$dir/fixes.rs"
stat -c '%a %F' "$dir/fixes.rs" "$dir/link.rs"
cmp -s sources/clean.rs "$dir/clean.rs" && echo "clean.rs unchanged"
ls "$dir"
kx check --fix "$dir/fixes.rs" 2>&1 | sed "s|$dir/||g" | grep -e '^kairon-expand' -e '^error'
# A guess only when asked: `repr:13` becomes `repr:12`.
kx check --fix-maybe-incorrect "$dir/fixes.rs" 2>&1 | sed "s|$dir/||g" | grep -e '^kairon-expand' -e '^error'
grep -F 'const C' "$dir/fixes.rs"
rm -rf "$dir"
