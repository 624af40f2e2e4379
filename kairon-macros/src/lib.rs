//! Compile-time checked literals for the `kairon` date-time library.
//!
//! Each macro checks its input while the compiler expands it and emits a
//! constant, so no check is left for run time; every mistake is one compile
//! error on the offending tokens.
//!
//! - [`date!`][]: `date!(2024-03-15)`, `date!(2024-075)`, `date!(2024-W 11-5)`
//!   give a `kairon::Date`.
//! - [`time!`][]: `time!(14:30)`, `time!(14:30:05.25)`, `time!(2:30 pm)` give a
//!   `kairon::Time`.
//! - [`offset!`][]: `offset!(UTC)`, `offset!(-5:30)` give a `kairon::UtcOffset`.
//! - [`datetime!`][]: `datetime!(2024-03-15 14:30)` gives a
//!   `kairon::PrimitiveDateTime`, and with an offset after the time
//!   (`datetime!(2024-03-15 14:30 +1)`) a `kairon::OffsetDateTime`.
//! - [`format_description!`][]: `format_description!("[year]-[month]-[day]")`
//!   (or with `version = 2,` first) gives a
//!   `&[kairon::format_description::BorrowedFormatItem<'_>]`.
//!
//! The macros are written in C++; this crate only carries tokens between the
//! compiler and that core.

#![deny(unsafe_code)]

use proc_macro::TokenStream;

mod abi;
mod bridge;
#[allow(unsafe_code)]
mod ffi;
mod wire;

/// A calendar date (`2024-03-15`), ordinal date (`2024-075`) or ISO week
/// date (`2024-W 11-5`), as a `kairon::Date` constant.
#[proc_macro]
pub fn date(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Macro::Date, input)
}

/// A date, a time of day and an optional UTC offset, as a
/// `kairon::PrimitiveDateTime` or `kairon::OffsetDateTime` constant.
#[proc_macro]
pub fn datetime(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Macro::Datetime, input)
}

/// A UTC offset (`UTC`, `+1`, `-5:30`, `+23:59:59`), as a
/// `kairon::UtcOffset` constant.
#[proc_macro]
pub fn offset(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Macro::Offset, input)
}

/// A time of day on the 24-hour (`14:30:05.25`) or 12-hour (`2:30 pm`)
/// clock, as a `kairon::Time` constant.
#[proc_macro]
pub fn time(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Macro::Time, input)
}

/// A format description (`"[year]-[month]-[day]"`), optionally preceded by
/// `version = 1,` or `version = 2,`, as a constant slice of
/// `kairon::format_description::BorrowedFormatItem`.
#[proc_macro]
pub fn format_description(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::Macro::FormatDescription, input)
}
