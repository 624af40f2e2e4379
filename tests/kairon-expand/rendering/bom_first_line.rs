// A byte-order mark is no column.
const A: &[kairon::format_description::BorrowedFormatItem<'_>] = kairon_macros::format_description!("[year]-[mnth]");
