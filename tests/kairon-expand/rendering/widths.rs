// Characters whose cells rustc counts its own way, each before an error.
// a soft hyphen
const S0: &str = "­"; const A0: kairon::Date = kairon_macros::date!(2023-02-29);
// a Hangul filler
const S1: &str = "ㅤ"; const A1: kairon::Date = kairon_macros::date!(2023-02-29);
// a Hangul jungseong filler
const S2: &str = "ᅠ"; const A2: kairon::Date = kairon_macros::date!(2023-02-29);
// a variation selector
const S3: &str = "❤️"; const A3: kairon::Date = kairon_macros::date!(2023-02-29);
// a text variation selector
const S4: &str = "⌚︎"; const A4: kairon::Date = kairon_macros::date!(2023-02-29);
// tag characters
const S5: &str = "🏴󠁧󠁢󠁳󠁣󠁴󠁿"; const A5: kairon::Date = kairon_macros::date!(2023-02-29);
// an Indic vowel sign
const S6: &str = "कि"; const A6: kairon::Date = kairon_macros::date!(2023-02-29);
// a virama
const S7: &str = "क्ष"; const A7: kairon::Date = kairon_macros::date!(2023-02-29);
// an emoji sequence
const S8: &str = "👨‍👩‍👧"; const A8: kairon::Date = kairon_macros::date!(2023-02-29);
// a skin tone
const S9: &str = "👋🏽"; const A9: kairon::Date = kairon_macros::date!(2023-02-29);
// a keycap
const S10: &str = "1️⃣"; const A10: kairon::Date = kairon_macros::date!(2023-02-29);
// a flag
const S11: &str = "🇺🇸"; const A11: kairon::Date = kairon_macros::date!(2023-02-29);
// a zero-width space
const S12: &str = "a​b"; const A12: kairon::Date = kairon_macros::date!(2023-02-29);
// a Khmer sign of three cells
const S13: &str = "៘"; const A13: kairon::Date = kairon_macros::date!(2023-02-29);
// a combining mark
const S14: &str = "é"; const A14: kairon::Date = kairon_macros::date!(2023-02-29);
