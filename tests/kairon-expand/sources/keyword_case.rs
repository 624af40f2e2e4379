// A keyword in another case is read as a component name; the help says
// that only the case is wrong. Component names, keys and values are
// matched in any case, so `[YEAR]` is no error.
use kairon::format_description::BorrowedFormatItem as Item;
use kairon_macros::format_description as fd;

const A: &[Item<'_>] = fd!("[Optional [year]]");
const B: &[Item<'_>] = fd!(version = 2, "[FIRST [a] [b]]");
const C: &[Item<'_>] = fd!("[Optional]");
const D: &[Item<'_>] = fd!("[oPTIONAL x]");
const E: &[Item<'_>] = fd!("[optional [YEAR]]");
const F: &[Item<'_>] = fd!("[YEAR] [Month Repr:Short]");
