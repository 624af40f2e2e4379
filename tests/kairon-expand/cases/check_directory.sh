kx check sources/tree sources/clean.rs
