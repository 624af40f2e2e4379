//! A stand-in for the `kairon` date-time runtime.
//!
//! The macros of `kairon-macros` expand to code that names items of
//! `::kairon`. This crate provides exactly those items, so that the macros'
//! tests, examples and docs can compile and inspect what the macros
//! generate without the full runtime:
//!
//! - the value types [`Date`], [`Time`], [`UtcOffset`],
//!   [`PrimitiveDateTime`] and [`OffsetDateTime`], with the unchecked
//!   constructors the value macros call and read accessors for comparing
//!   values;
//! - the format item model of [`format_description`], which
//!   `format_description!` builds as a constant slice.
//!
//! Everything the generated code calls is a `const fn`, so the macros can
//! be used in `const` and `static` items. The values carry no formatting or
//! arithmetic beyond a plain [`Display`](core::fmt::Display).

#![warn(missing_docs)]

mod date;
mod date_time;
pub mod format_description;
mod offset;
mod time;

pub use date::Date;
pub use date_time::{OffsetDateTime, PrimitiveDateTime};
pub use offset::UtcOffset;
pub use time::Time;
