kx cargo; echo "status $?"
kx cargo --help | head -n 3
# Everything after `cargo` is cargo's: its own help for a command.
stand_in=$(mktemp -d)
PATH="$stand_in:$PATH"
printf '#!/bin/sh\necho "cargo $*"\necho "RUSTC_WRAPPER is kairon-expand: $(basename "$RUSTC_WRAPPER")"\necho "wrapped before: [$KAIRON_EXPAND_RUSTC_WRAPPER]"\nexit 5\n' >"${PATH%%:*}/cargo"
chmod +x "${PATH%%:*}/cargo"
kx cargo check --help -p x; echo "status $?"
RUSTC_WRAPPER=sccache kx cargo +nightly build; echo "status $?"
CARGO_BUILD_RUSTC_WRAPPER=sccache kx cargo check; echo "status $?"
rm -rf "$stand_in"
