kx check --message-format=short sources/errors.rs sources/forwarding.rs
kx check --message-format short - <sources/fixes.rs
