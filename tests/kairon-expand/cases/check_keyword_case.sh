kx check sources/keyword_case.rs
