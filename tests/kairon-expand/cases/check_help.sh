kx check sources/help.rs
