#![doc = include_str!("../docs/crate.md")]
#![deny(unsafe_code)]
// Opt-in, on nightly: format-description errors inside the string literal.
#![cfg_attr(kairon_macros_unstable_subspan, feature(proc_macro_span))]

use proc_macro::TokenStream;

use abi::Macro;

mod abi;
mod bridge;
#[allow(unsafe_code)]
mod ffi;
mod wire;

#[doc = include_str!("../docs/date.md")]
#[proc_macro]
pub fn date(input: TokenStream) -> TokenStream {
    bridge::expand(Macro::Date, input)
}

#[doc = include_str!("../docs/datetime.md")]
#[proc_macro]
pub fn datetime(input: TokenStream) -> TokenStream {
    bridge::expand(Macro::Datetime, input)
}

#[doc = include_str!("../docs/offset.md")]
#[proc_macro]
pub fn offset(input: TokenStream) -> TokenStream {
    bridge::expand(Macro::Offset, input)
}

#[doc = include_str!("../docs/time.md")]
#[proc_macro]
pub fn time(input: TokenStream) -> TokenStream {
    bridge::expand(Macro::Time, input)
}

#[doc = include_str!("../docs/format_description.md")]
#[proc_macro]
pub fn format_description(input: TokenStream) -> TokenStream {
    bridge::expand(Macro::FormatDescription, input)
}
