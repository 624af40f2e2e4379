// How sure each fix is: a name one edit (a swap of two neighbours counts
// as one) from the only word it can be, or a keyword in another case, is
// sure (`MachineApplicable`); a name farther away, or any value, is a
// guess (`MaybeIncorrect`).
use kairon::format_description::BorrowedFormatItem as Item;
use kairon_macros::format_description as fd;

const ONE_EDIT: &[Item<'_>] = fd!("[mnth]");
const SWAPPED: &[Item<'_>] = fd!("[yaer]");
const TWO_EDITS: &[Item<'_>] = fd!("[mnthh]");
const KEY_ONE_EDIT: &[Item<'_>] = fd!("[month rpr:short]");
const KEY_TWO_EDITS: &[Item<'_>] = fd!("[hour padng:zero]");
const VALUE: &[Item<'_>] = fd!("[month repr:shrt]");
const KEYWORD: &[Item<'_>] = fd!("[Optional [year]]");
