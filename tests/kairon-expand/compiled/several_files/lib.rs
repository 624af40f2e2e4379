// A crate of several files, each checked on its own: the root brings the
// macros in for every file with `#[macro_use]`, which the other files do
// not show; a bare macro name there stays one of ours, under `use
// super::*;` at a file's top or a glob of an enum's variants too.
#[macro_use]
extern crate kairon_macros;

mod tests;
mod variants;

pub const A: kairon::Date = date!(2023-02-30);
pub use variants::kinds;
