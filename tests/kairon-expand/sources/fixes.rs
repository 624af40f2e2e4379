// Misspelt words with one nearest word: `check --fix` writes it in their
// place, in the literal's own spelling.
use kairon::format_description::BorrowedFormatItem as Item;
use kairon_macros::format_description as fd;

const A: &[Item<'_>] = fd!("[year]-[m\x6eth]");
const B: &[Item<'_>] = fd!(r#"[yaer] "quoted""#);
const C: &[Item<'_>] = fd!(b"[hour repr:13]");
const D: &[Item<'_>] = fd!("日本 [mnth] [yer]");
const E: &[Item<'_>] = fd!("[hour padding:zero] [m\
                            nth]");
// Left as they are: two nearest words, none, an error of another macro.
const F: &[Item<'_>] = fd!("[weekday repr:munday]");
const G: &[Item<'_>] = fd!("[zzzzzzzz]");
const H: kairon::Date = kairon_macros::date!(2023-02-29);
