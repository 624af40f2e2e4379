kx check sources/forwarding.rs
