//! Only its tests: `tests/clients.rs`.
