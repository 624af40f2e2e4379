use kairon::format_description::BorrowedFormatItem as Item;
use kairon_macros::format_description;

// A bad escape of version 2 before a character of several bytes: the note
// shows the whole character and its text, whatever the literal's form.
const A: &[Item<'_>] = format_description!(version = 2, r"\€");
const B: &[Item<'_>] = format_description!(version = 2, r#"[year]\é"#);
const C: &[Item<'_>] = format_description!(version = 2, "\\😀");
const D: &[Item<'_>] = format_description!(version = 2, "[year]\\\u{e9}");
// A byte string's bytes are each their own escape.
const E: &[Item<'_>] = format_description!(version = 2, b"\\\xC3\xA9");
