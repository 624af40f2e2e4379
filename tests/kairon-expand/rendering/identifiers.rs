// Identifiers by the XID classes of rustc's lexer: letters of scripts new in
// recent Unicode versions too.
#![allow(uncommon_codepoints, mixed_script_confusables)]
const Ᲊ: u8 = 1;
const Аᲊ: u8 = 2;
const A: kairon::Date = kairon_macros::date!(2023-02-30);
// Identifiers in messages as rustc's lexer makes them: in NFC (written
// here decomposed, a character NFC replaces, a Hangul syllable in jamo).
const B: kairon::Date = kairon_macros::date!(2024-01-01 Café);
const C: kairon::Date = kairon_macros::date!(2024-01-01 Ångström);
const D: kairon::Time = kairon_macros::time!(각);
const E: kairon::Date = kairon_macros::date!(2024-01-01 ǭ x);
