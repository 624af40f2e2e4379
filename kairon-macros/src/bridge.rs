//! Tokens between the compiler and the C++ core.
//!
//! The input's top-level trees go to the core as records (`wire`), each
//! with a span handle that indexes the spans kept here and with the
//! compiler's text of it. The output comes back as records and is rebuilt
//! with the compiler's own constructors, so the compiler does all escaping
//! of literals. Cargo compiles proc macros without optimisation, so the
//! rebuilding does the least per token: one vector of trees for the whole
//! output, a span looked up only where the core gave one.
//!
//! With `--cfg kairon_macros_unstable_subspan` (nightly only), an error the
//! core places inside an input literal (a SUBSPAN record) is shown on
//! `Literal::subspan` of that literal; where the compiler gives no subspan
//! it stays on the whole literal, as without the cfg.
//!
//! A failed expansion's output is led by the failure as data (a DIAGNOSTIC
//! record) for hosts that report errors themselves; the compiler shows the
//! `compile_error!` after it, so `wire` steps over the record unread.

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};

use crate::abi::{self, Macro};
use crate::ffi;
use crate::wire::{self, Malformed, Sink};

/// Runs one macro; an internal error of the core becomes a panic, which the
/// compiler reports as an error of the macro.
pub(crate) fn expand(which: Macro, input: TokenStream) -> TokenStream {
    let mut spans = Vec::new();
    let mut literals = InputLiterals::default();
    let bytes = match encode(input, &mut spans, &mut literals) {
        Ok(bytes) => bytes,
        Err(Malformed) => panic!("internal error: macro input too large"),
    };
    let output = match ffi::expand(which as u32, &bytes) {
        Ok(output) => output,
        // The message as the payload, as `panic!` would make it.
        Err(message) => std::panic::panic_any(message),
    };
    let mut builder = Builder {
        spans: &spans,
        literals: &literals,
        placed: None,
        mixed_site: Span::mixed_site(),
        trees: Vec::new(),
        open: Vec::new(),
        idents: [NO_IDENT; IDENT_SLOTS],
    };
    if wire::read(output.bytes(), &mut builder).is_err() {
        panic!("internal error: malformed token stream from the macro core");
    }
    builder.finish()
}

fn encode(
    input: TokenStream,
    spans: &mut Vec<Span>,
    literals: &mut InputLiterals,
) -> Result<Vec<u8>, Malformed> {
    let mut writer = wire::Writer::with_capacity(256);
    for tree in input {
        // Handles from SPAN_FIRST_INPUT on, below the mixed-site bit.
        let index = spans.len();
        if index >= (abi::SPAN_RESOLVED_AT_MIXED_SITE - abi::SPAN_FIRST_INPUT) as usize {
            return Err(Malformed);
        }
        let handle = index as u32 + abi::SPAN_FIRST_INPUT;
        spans.push(tree.span());
        match &tree {
            TokenTree::Group(group) => {
                // The core never opens a group: its text is all it may show.
                writer.group(delimiter_code(group.delimiter()), handle, &tree.to_string())?;
            }
            TokenTree::Ident(_) => writer.ident(handle, &tree.to_string())?,
            TokenTree::Punct(punct) => {
                let ch = punct.as_char();
                // Every punctuation character is ASCII.
                let byte = if (ch as u32) < 0x80 { ch as u8 } else { 0 };
                writer.punct(handle, byte, matches!(punct.spacing(), Spacing::Joint));
            }
            TokenTree::Literal(literal) => {
                literals.keep(handle, literal);
                writer.literal(handle, &tree.to_string())?;
            }
        }
    }
    Ok(writer.bytes)
}

fn new_ident(name: &[u8], span: Span) -> Result<Ident, Malformed> {
    let (name, raw) = wire::ident_name(name)?;
    Ok(if raw {
        Ident::new_raw(name, span)
    } else {
        Ident::new(name, span)
    })
}

fn delimiter_code(delimiter: Delimiter) -> u8 {
    match delimiter {
        Delimiter::Parenthesis => abi::PARENTHESIS,
        Delimiter::Brace => abi::BRACE,
        Delimiter::Bracket => abi::BRACKET,
        Delimiter::None => abi::NONE,
    }
}

/// The input's literals, kept with their handles where an error may be
/// placed inside one; nothing is kept without the cfg.
#[derive(Default)]
struct InputLiterals {
    #[cfg(kairon_macros_unstable_subspan)]
    literals: Vec<(u32, Literal)>,
}

impl InputLiterals {
    #[cfg(kairon_macros_unstable_subspan)]
    fn keep(&mut self, handle: u32, literal: &Literal) {
        self.literals.push((handle, literal.clone()));
    }

    #[cfg(not(kairon_macros_unstable_subspan))]
    fn keep(&mut self, _handle: u32, _literal: &Literal) {}

    /// The span of bytes `begin..end` of the source text of the literal
    /// with `handle`, if the compiler can make it: `subspan` gives nothing
    /// for a range past the literal and in hosts that do not implement it,
    /// and a literal made by another macro has a span that is not its text.
    /// A range that is not whole characters of the text gets nothing too:
    /// the compiler cannot bear a span that ends inside a character.
    #[cfg(kairon_macros_unstable_subspan)]
    // Only nightly compilers reach this, all of them past `source_text`'s 1.66.
    #[allow(clippy::incompatible_msrv)]
    fn subspan(&self, handle: u32, begin: u32, end: u32) -> Option<Span> {
        let (_, literal) = self.literals.iter().find(|(kept, _)| *kept == handle)?;
        let text = literal.span().source_text()?;
        if text != literal.to_string() {
            return None;
        }
        let range = usize::try_from(begin).ok()?..usize::try_from(end).ok()?;
        text.get(range.clone())?;
        literal.subspan(range)
    }

    #[cfg(not(kairon_macros_unstable_subspan))]
    fn subspan(&self, _handle: u32, _begin: u32, _end: u32) -> Option<Span> {
        None
    }
}

/// Slots of the identifier cache (a power of two).
const IDENT_SLOTS: usize = 64;

/// An empty slot of the identifier cache.
const NO_IDENT: Option<(&[u8], Ident)> = None;

/// Builds the output from the core's records: every tree goes into one
/// vector, and a group takes the trees pushed since it opened.
struct Builder<'a> {
    spans: &'a [Span],
    literals: &'a InputLiterals,
    /// An input literal's handle and the span inside it that stands for it.
    placed: Option<(u32, Span)>,
    mixed_site: Span,
    trees: Vec<TokenTree>,
    /// Open groups: where their trees start, delimiter, span handle.
    open: Vec<(usize, Delimiter, u32)>,
    /// Mixed-site identifiers made so far, by a hash of their name: the
    /// output repeats few names many times, and a copy costs far less than
    /// `Ident::new`.
    idents: [Option<(&'a [u8], Ident)>; IDENT_SLOTS],
}

/// The cache slot of a name: its length and its first and last bytes.
fn ident_slot(name: &[u8]) -> usize {
    let length = name.len();
    let (first, last) = if length == 0 {
        (0, 0)
    } else {
        (usize::from(name[0]), usize::from(name[length - 1]))
    };
    (length.wrapping_mul(31) ^ first.wrapping_mul(7) ^ last) & (IDENT_SLOTS - 1)
}

impl Builder<'_> {
    /// The span of a handle other than the default one.
    fn span(&self, handle: u32) -> Span {
        if handle == abi::SPAN_MIXED_SITE {
            return self.mixed_site;
        }
        let location = handle & !abi::SPAN_RESOLVED_AT_MIXED_SITE;
        if let Some((placed, inside)) = self.placed {
            if placed == location {
                return if handle == location {
                    inside
                } else {
                    inside.resolved_at(self.mixed_site)
                };
            }
        }
        if location < abi::SPAN_FIRST_INPUT
            || (location - abi::SPAN_FIRST_INPUT) as usize >= self.spans.len()
        {
            panic!("internal error: malformed token stream from the macro core");
        }
        let span = self.spans[(location - abi::SPAN_FIRST_INPUT) as usize];
        if handle == location {
            span
        } else {
            span.resolved_at(self.mixed_site)
        }
    }

    /// A tree with a span other than the default one.
    fn push_spanned(&mut self, mut tree: TokenTree, handle: u32) {
        tree.set_span(self.span(handle));
        self.trees.push(tree);
    }

    fn push_literal(&mut self, literal: Literal, span: u32) {
        let literal = TokenTree::Literal(literal);
        if span == abi::SPAN_DEFAULT {
            self.trees.push(literal);
        } else {
            self.push_spanned(literal, span);
        }
    }

    fn finish(mut self) -> TokenStream {
        if self.trees.len() == 1 {
            if let Some(tree) = self.trees.pop() {
                return TokenStream::from(tree);
            }
        }
        // As `close` collects a group's trees: one instance of the collection.
        self.trees.drain(..).collect()
    }
}

impl<'a> Sink<'a> for Builder<'a> {
    fn open(&mut self, delimiter: u8, span: u32) {
        let delimiter = match delimiter {
            abi::PARENTHESIS => Delimiter::Parenthesis,
            abi::BRACE => Delimiter::Brace,
            abi::BRACKET => Delimiter::Bracket,
            _ => Delimiter::None,
        };
        self.open.push((self.trees.len(), delimiter, span));
    }

    fn close(&mut self) {
        let (start, delimiter, span) = match self.open.pop() {
            Some(open) => open,
            None => return,
        };
        let stream: TokenStream = self.trees.drain(start..).collect();
        let group = TokenTree::Group(Group::new(delimiter, stream));
        if span == abi::SPAN_DEFAULT {
            self.trees.push(group);
        } else {
            self.push_spanned(group, span);
        }
    }

    fn ident(&mut self, name: &'a [u8], span: u32) -> Result<(), Malformed> {
        if span == abi::SPAN_MIXED_SITE {
            let slot = ident_slot(name);
            if let Some((cached, ident)) = &self.idents[slot] {
                if *cached == name {
                    let ident = ident.clone();
                    self.trees.push(TokenTree::Ident(ident));
                    return Ok(());
                }
            }
            let ident = new_ident(name, self.mixed_site)?;
            self.idents[slot] = Some((name, ident.clone()));
            self.trees.push(TokenTree::Ident(ident));
            return Ok(());
        }
        let span = if span == abi::SPAN_DEFAULT {
            Span::call_site()
        } else {
            self.span(span)
        };
        let ident = new_ident(name, span)?;
        self.trees.push(TokenTree::Ident(ident));
        Ok(())
    }

    fn punct(&mut self, ch: char, joint: bool, span: u32) {
        let spacing = if joint {
            Spacing::Joint
        } else {
            Spacing::Alone
        };
        let punct = TokenTree::Punct(Punct::new(ch, spacing));
        if span == abi::SPAN_DEFAULT {
            self.trees.push(punct);
        } else {
            self.push_spanned(punct, span);
        }
    }

    fn integer(&mut self, kind: u8, bits: u64, span: u32) {
        // The value in the kind's width, its bits as the core wrote them.
        let literal = match kind {
            abi::LITERAL_I8 => Literal::i8_unsuffixed(bits as u8 as i8),
            abi::LITERAL_U8 => Literal::u8_unsuffixed(bits as u8),
            abi::LITERAL_U16 => Literal::u16_unsuffixed(bits as u16),
            abi::LITERAL_I32 => Literal::i32_unsuffixed(bits as u32 as i32),
            abi::LITERAL_U32 => Literal::u32_unsuffixed(bits as u32),
            _ if bits <= usize::MAX as u64 => Literal::usize_unsuffixed(bits as usize),
            _ => panic!("internal error: malformed token stream from the macro core"),
        };
        self.push_literal(literal, span);
    }

    fn string(&mut self, value: &str, span: u32) {
        self.push_literal(Literal::string(value), span);
    }

    fn byte_string(&mut self, value: &[u8], span: u32) {
        self.push_literal(Literal::byte_string(value), span);
    }

    fn subspan(&mut self, span: u32, begin: u32, end: u32) {
        self.placed = self
            .literals
            .subspan(span, begin, end)
            .map(|inside| (span, inside));
    }
}
