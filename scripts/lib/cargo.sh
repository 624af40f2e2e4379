# Sourced by the scripts: runs cargo so that it finds the one registry crate
# of the project, `cc`, without a registry where Debian has installed its
# source (package librust-cc-dev). Elsewhere cargo is left alone and takes
# `cc` from its registry at the version Cargo.lock pins.
#
#   cargo SUBCOMMAND ...         the cargo on PATH, with that resolution
#   kairon_cargo PROGRAM SUBCOMMAND ...   another cargo (/usr/bin/cargo)
#
# KAIRON_CARGO_CONFIG names the configuration file for cargo run by the
# tests themselves (the compile-fail runner passes it on).

kairon_lib_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# The version of `cc` that Cargo.lock pins.
kairon_cc_version=$(awk '/^name = "cc"$/ { getline; gsub(/[^0-9.]/, ""); print; exit }' \
  "$kairon_lib_dir/../../Cargo.lock")
if [ -n "$kairon_cc_version" ] && [ -d "/usr/share/cargo/registry/cc-$kairon_cc_version" ]; then
  export KAIRON_CARGO_CONFIG="$kairon_lib_dir/debian-crates.toml"
fi

# The option goes after the subcommand, where external subcommands such as
# `cargo clippy` pass it on to the cargo they run; `cargo fmt` and cargo's
# own options (`--version`) resolve nothing and take none.
kairon_cargo() {
  local program=$1
  shift
  if [ -n "${KAIRON_CARGO_CONFIG:-}" ] && [ "$#" -gt 0 ] && [ "$1" != fmt ] && [[ "$1" != -* ]]; then
    "$program" "$1" --config "$KAIRON_CARGO_CONFIG" "${@:2}"
  else
    "$program" "$@"
  fi
}

cargo() { kairon_cargo "$(type -P cargo)" "$@"; }
export -f kairon_cargo cargo
