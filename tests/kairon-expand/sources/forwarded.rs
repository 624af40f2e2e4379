use kairon::format_description::BorrowedFormatItem as Item;

macro_rules! forwarded {
    ($text:tt) => {
        kairon_macros::format_description!($text)
    };
}
pub const AGREED: &[Item<'_>] = forwarded!("[year] [mnth]");
pub const ONLY_THE_FIRST_VERSION_FAILS: &[Item<'_>] = forwarded!("[year]\\[mnth]");
