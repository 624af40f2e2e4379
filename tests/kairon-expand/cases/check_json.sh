kx check --message-format=json rendering/wide.rs sources/forwarding.rs
kx check --message-format=json sources/missing.rs; echo "status $?"
