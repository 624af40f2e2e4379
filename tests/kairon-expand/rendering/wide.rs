// Wide characters and emoji take two cells, combining marks none, a tab four.
use kairon::format_description::BorrowedFormatItem as I;
const A: &[I<'_>] = kairon_macros::format_description!("日本語 [year] 🎉 [mnth]");
	const B: &[I<'_>] = kairon_macros::format_description!("	[mnth] é́x");
const C: &str = "日本	ab"; const D: kairon::Date = kairon_macros::date!(2023-02-29);
const E: &str = "e\u{301}\u{301}"; const F: kairon::Date = kairon_macros::date!(2023-02-30);
