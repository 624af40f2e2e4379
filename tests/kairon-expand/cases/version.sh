kx --version
kx check --help | head -n 3
kx tokens --help | head -n 1
kx date --help | head -n 1
kx check --bogus; echo "status $?"
kx check --message-format=xml sources/clean.rs; echo "status $?"
kx check --message-format json sources/clean.rs; echo "status $?"
