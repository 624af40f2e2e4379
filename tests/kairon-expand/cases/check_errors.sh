kx check sources/errors.rs
