use kairon::format_description::BorrowedFormatItem as Item;
use kairon_macros::{date, format_description};

pub const ISO: &[Item<'_>] = format_description!("[year]-[mnth]-[day]");
pub const LEAP: kairon::Date = date!(2023-02-29);
