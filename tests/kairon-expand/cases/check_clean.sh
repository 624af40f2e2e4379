kx check sources/clean.rs sources/clean.rs
