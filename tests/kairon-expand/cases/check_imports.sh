kx check sources/imports.rs sources/macro_use.rs
