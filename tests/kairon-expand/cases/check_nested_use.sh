# A `use` tree nested 100,000 deep is refused as other groups nested
# deeper than the scan follows are, where it goes too deep; the next file
# is checked.
{
  printf 'use a::'
  printf '{%.0s' $(seq 100000)
  printf 'b'
  printf '}%.0s' $(seq 100000)
  printf ';\n'
} | kx check --message-format=short --stdin-filename nested_use.rs - sources/clean.rs
