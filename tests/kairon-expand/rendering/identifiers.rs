// Identifiers by the XID classes of rustc's lexer: letters of scripts new in
// recent Unicode versions too.
#![allow(uncommon_codepoints, mixed_script_confusables)]
const Ᲊ: u8 = 1;
const Аᲊ: u8 = 2;
const A: kairon::Date = kairon_macros::date!(2023-02-30);
