#!/usr/bin/env bash
# Time and peak memory of `kairon-expand check` on the inputs that cost it
# most: deep nesting, invocations inside invocations, one huge string
# literal, and plain Rust in bulk. Each figure is a ratio measured side by
# side in one run, so that the machine's load cancels out:
#   1. 50 invocations whose input is nested 4,000 deep, against the same
#      bytes as sibling groups: time ratio; and the peak memory above that of
#      an empty file against the file's size, for 500 of them (4 MB, where
#      the allocator's own few hundred KiB no longer count);
#   2. `date!(` nested 1,000 deep against the same bytes flat (1,000
#      invocations one after the other): time ratio;
#   3. one 6 MB format-description literal with an error at its end: peak
#      memory against the file's size;
#   4. 100 MB of Rust without invocations: MB/s;
#   5. 10,000 failing invocations on one line against the same ones a line
#      each: time ratio.
#
#   bench/kairon_expand_linear.sh PATH-TO-KAIRON-EXPAND [ROUNDS]
#
# Build the tool with -DCMAKE_BUILD_TYPE=Release. Times are the median of
# ROUNDS runs (default 3). The inputs are generated in a temporary folder.
set -eu
tool=$(realpath "${1:?usage: kairon_expand_linear.sh PATH-TO-KAIRON-EXPAND [ROUNDS]}")
rounds=${2:-3}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# seconds FILE: the median wall time of `check FILE` over the rounds.
seconds() {
  for _ in $(seq "$rounds"); do
    /usr/bin/time -f '%e' -o "$dir/time" "$tool" check "$1" >/dev/null 2>&1 || true
    tail -n1 "$dir/time"
  done | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}
# peak FILE: the peak resident set of `check FILE`, in bytes.
peak() {
  /usr/bin/time -f '%M' -o "$dir/time" "$tool" check "$1" >/dev/null 2>&1 || true
  tail -n1 "$dir/time" | awk '{ print $1 * 1024 }'
}
size() { wc -c <"$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { print (a > b ? a - b : 0) }'; }

: >"$dir/empty.rs"
base=$(peak "$dir/empty.rs")

# 1. Nesting against siblings.
python3 - "$dir" <<'PY'
import sys
d = sys.argv[1]
deep = "(" * 4000 + ")" * 4000
flat = "()" * 4000
for name, body, count in (("nested", deep, 50), ("siblings", flat, 50), ("nested500", deep, 500)):
    with open(f"{d}/{name}.rs", "w") as f:
        for i in range(count):
            f.write(f"const A{i}: kairon::Date = kairon_macros::date!({body});\n")
PY
nested=$(seconds "$dir/nested.rs")
siblings=$(seconds "$dir/siblings.rs")
nested_peak=$(above "$(peak "$dir/nested500.rs")" "$base")
echo "1. 50 invocations nested 4,000 deep: ${nested} s against ${siblings} s as siblings" \
  "($(ratio "$nested" "$siblings")x); 500 of them: peak above an empty file $nested_peak bytes," \
  "$(ratio "$nested_peak" "$(size "$dir/nested500.rs")")x the file ($(size "$dir/nested500.rs") bytes)"

# 2. Invocations inside invocations against the same bytes flat.
python3 - "$dir" <<'PY'
import sys
d = sys.argv[1]
with open(f"{d}/inside.rs", "w") as f:
    f.write("const A: kairon::Date = " + "date!(" * 1000 + "2023-02-30" + ")" * 1000 + ";\n")
with open(f"{d}/flat.rs", "w") as f:
    f.write("const A: kairon::Date = " + "date!(2023-02-30)" * 1000 + ";\n")
PY
inside=$(seconds "$dir/inside.rs")
flat=$(seconds "$dir/flat.rs")
echo "2. date!( nested 1,000 deep: ${inside} s against ${flat} s flat ($(ratio "$inside" "$flat")x);" \
  "$("$tool" check "$dir/inside.rs" 2>&1 | tail -n1)"

# 3. One 6 MB description literal.
python3 - "$dir" <<'PY'
import sys
d = sys.argv[1]
unit = "[year]-[month]-[day] [hour]:[minute]:[second] "
text = unit * (6_000_000 // len(unit)) + "[mnth]"
with open(f"{d}/literal.rs", "w") as f:
    f.write('const F: &[kairon::format_description::FormatItem<\'_>] = kairon_macros::format_description!("' + text + '");\n')
PY
literal_peak=$(peak "$dir/literal.rs")
echo "3. one 6 MB description literal: peak $literal_peak bytes," \
  "$(ratio "$literal_peak" "$(size "$dir/literal.rs")")x the file" \
  "($(ratio "$(above "$literal_peak" "$base")" "$(size "$dir/literal.rs")")x above an empty file's peak)"

# 4. Plain Rust in bulk.
python3 - "$dir" <<'PY'
import sys
d = sys.argv[1]
chunk = '''/// Documentation of the item, with `code` and a [link](crate::x).
#[inline]
pub fn function_name<'a>(argument: &'a str, count: usize) -> Result<Vec<u8>, Error<'a>> {
    let mut buffer = Vec::with_capacity(count * 2); // a comment
    for (index, byte) in argument.bytes().enumerate() {
        if index % 3 == 0 { buffer.push(byte.wrapping_add(1)); } else { buffer.extend_from_slice(b"\\x00\\xff"); }
    }
    /* a block /* nested */ comment */
    let text = r#"raw "string" here"#; let c = '\\n'; let n = 0x1F_u32 + 1_000 + 2.5e3 as u32;
    let s = "a string with \\"escapes\\" and \\u{e9}"; let _ = (text, c, n, s, 'x', ::std::mem::size_of::<u64>());
    Ok(buffer)
}
'''
with open(f"{d}/plain.rs", "w") as f:
    f.write(chunk * (100_000_000 // len(chunk)))
PY
plain=$(seconds "$dir/plain.rs")
echo "4. 100 MB of Rust without invocations: ${plain} s," \
  "$(awk -v s="$(size "$dir/plain.rs")" -v t="$plain" 'BEGIN { printf "%.0f", s / 1e6 / t }') MB/s"

# 5. Many errors on one line against the same errors a line each.
python3 - "$dir" <<'PY'
import sys
d = sys.argv[1]
call = "kairon_macros::date!(2023-02-30), "
with open(f"{d}/one_line.rs", "w") as f:
    f.write("const A: [kairon::Date; 10000] = [" + call * 10000 + "];\n")
with open(f"{d}/many_lines.rs", "w") as f:
    f.write("const A: [kairon::Date; 10000] = [\n" + (call + "\n") * 10000 + "];\n")
PY
one_line=$(seconds "$dir/one_line.rs")
many_lines=$(seconds "$dir/many_lines.rs")
echo "5. 10,000 errors on one line: ${one_line} s against ${many_lines} s a line each" \
  "($(ratio "$one_line" "$many_lines")x)"
