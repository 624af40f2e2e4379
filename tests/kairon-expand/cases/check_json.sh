kx check --message-format=json rendering/wide.rs sources/forwarding.rs
