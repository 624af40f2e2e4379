kx check sources/wide_characters.rs
