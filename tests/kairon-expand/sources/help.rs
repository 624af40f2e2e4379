// What would be right, from the compiler's own vocabulary.
use kairon::format_description::BorrowedFormatItem as Item;
use kairon_macros::format_description as fd;

const A: &[Item<'_>] = fd!("[yaer]");
const B: &[Item<'_>] = fd!("[month repr:shrt]");
const C: &[Item<'_>] = fd!("[hour repr:13]");
const D: &[Item<'_>] = fd!("[hour bse:12]");
const E: &[Item<'_>] = fd!("[end padding:zero]");
const F: &[Item<'_>] = fd!("[ignore count:0]");
const G: &[Item<'_>] = fd!("[zzzzzzzz]");
const H: &[Item<'_>] = fd!(version = 2, "[optional [[Weekday REPR:Sundy]]]");
const I: &[Item<'_>] = fd!("[year padding:spaec]");
