kx check sources/clean.rs sources/unlexable.rs sources/missing.rs
