//! Tokens between the compiler and the C++ core.
//!
//! The input's top-level trees are written in the core's byte form (the
//! layout is described in `cpp/src/wire.hpp`): each with a span handle that
//! indexes the spans kept here, and with the compiler's text of it. The
//! output comes back in the same form and is rebuilt with the compiler's
//! own constructors, so the compiler does all escaping of literals.

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};

use crate::ffi;

/// The macros, numbered in the order of registration.
#[derive(Clone, Copy)]
pub(crate) enum Macro {
    Date = 0,
    Datetime = 1,
    Offset = 2,
    Time = 3,
    FormatDescription = 4,
}

const DEFAULT_SPAN: u32 = 0;
const MIXED_SITE_SPAN: u32 = 1;
const FIRST_INPUT_SPAN: u32 = 2;

const GROUP: u8 = 0;
const IDENT: u8 = 1;
const PUNCT: u8 = 2;
const LITERAL: u8 = 3;

/// Runs one macro; an internal error of the core becomes a panic, which the
/// compiler reports as an error of the macro.
pub(crate) fn expand(which: Macro, input: TokenStream) -> TokenStream {
    let mut spans = Vec::new();
    let bytes = encode(input, &mut spans);
    match ffi::expand(which as u32, &bytes) {
        Ok(output) => Decoder {
            bytes: &output,
            spans: &spans,
        }
        .stream(),
        Err(message) => panic!("{message}"),
    }
}

fn encode(input: TokenStream, spans: &mut Vec<Span>) -> Vec<u8> {
    let trees: Vec<TokenTree> = input.into_iter().collect();
    let mut out = Vec::with_capacity(16 * trees.len() + 4);
    put_u32(&mut out, len_u32(trees.len()));
    for tree in trees {
        let handle = len_u32(spans.len()) + FIRST_INPUT_SPAN;
        spans.push(tree.span());
        match &tree {
            TokenTree::Group(group) => {
                out.push(GROUP);
                put_u32(&mut out, handle);
                out.push(delimiter_code(group.delimiter()));
                put_text(&mut out, group.to_string().as_bytes());
                put_u32(&mut out, 0);
            }
            TokenTree::Ident(ident) => {
                out.push(IDENT);
                put_u32(&mut out, handle);
                put_text(&mut out, ident.to_string().as_bytes());
            }
            TokenTree::Punct(punct) => {
                out.push(PUNCT);
                put_u32(&mut out, handle);
                out.push(u8::try_from(punct.as_char()).unwrap_or(0));
                out.push(match punct.spacing() {
                    Spacing::Alone => 0,
                    Spacing::Joint => 1,
                });
            }
            TokenTree::Literal(literal) => {
                out.push(LITERAL);
                put_u32(&mut out, handle);
                out.push(0); // written in the source
                put_text(&mut out, literal.to_string().as_bytes());
            }
        }
    }
    out
}

fn len_u32(len: usize) -> u32 {
    u32::try_from(len).expect("internal error: macro input too large")
}

fn put_u32(out: &mut Vec<u8>, value: u32) {
    out.extend_from_slice(&value.to_le_bytes());
}

fn put_text(out: &mut Vec<u8>, text: &[u8]) {
    put_u32(out, len_u32(text.len()));
    out.extend_from_slice(text);
}

fn delimiter_code(delimiter: Delimiter) -> u8 {
    match delimiter {
        Delimiter::Parenthesis => 0,
        Delimiter::Brace => 1,
        Delimiter::Bracket => 2,
        Delimiter::None => 3,
    }
}

struct Decoder<'a> {
    bytes: &'a [u8],
    spans: &'a [Span],
}

impl Decoder<'_> {
    fn malformed() -> ! {
        panic!("internal error: malformed token stream from the macro core")
    }

    fn take(&mut self, n: usize) -> &[u8] {
        if self.bytes.len() < n {
            Self::malformed();
        }
        let (head, tail) = self.bytes.split_at(n);
        self.bytes = tail;
        head
    }

    fn u8(&mut self) -> u8 {
        self.take(1)[0]
    }

    fn u32(&mut self) -> u32 {
        u32::from_le_bytes(
            self.take(4)
                .try_into()
                .unwrap_or_else(|_| Self::malformed()),
        )
    }

    fn i64(&mut self) -> i64 {
        i64::from_le_bytes(
            self.take(8)
                .try_into()
                .unwrap_or_else(|_| Self::malformed()),
        )
    }

    fn text(&mut self) -> Vec<u8> {
        let len = self.u32() as usize;
        self.take(len).to_vec()
    }

    fn string(&mut self) -> String {
        String::from_utf8(self.text()).unwrap_or_else(|_| Self::malformed())
    }

    /// The span of a handle; `None` for the default span of new tokens.
    fn span(&mut self) -> Option<Span> {
        match self.u32() {
            DEFAULT_SPAN => None,
            MIXED_SITE_SPAN => Some(Span::mixed_site()),
            handle => {
                let index = (handle - FIRST_INPUT_SPAN) as usize;
                Some(*self.spans.get(index).unwrap_or_else(|| Self::malformed()))
            }
        }
    }

    fn stream(&mut self) -> TokenStream {
        let count = self.u32();
        (0..count).map(|_| self.tree()).collect()
    }

    fn tree(&mut self) -> TokenTree {
        let kind = self.u8();
        let span = self.span();
        let mut tree = match kind {
            GROUP => {
                let delimiter = match self.u8() {
                    0 => Delimiter::Parenthesis,
                    1 => Delimiter::Brace,
                    2 => Delimiter::Bracket,
                    3 => Delimiter::None,
                    _ => Self::malformed(),
                };
                let _host_text = self.text();
                TokenTree::Group(Group::new(delimiter, self.stream()))
            }
            IDENT => {
                let name = self.string();
                let span = span.unwrap_or_else(Span::call_site);
                return TokenTree::Ident(match name.strip_prefix("r#") {
                    Some(raw) => Ident::new_raw(raw, span),
                    None => Ident::new(&name, span),
                });
            }
            PUNCT => {
                let ch = char::from(self.u8());
                let spacing = if self.u8() == 1 {
                    Spacing::Joint
                } else {
                    Spacing::Alone
                };
                TokenTree::Punct(Punct::new(ch, spacing))
            }
            LITERAL => TokenTree::Literal(self.literal()),
            _ => Self::malformed(),
        };
        if let Some(span) = span {
            tree.set_span(span);
        }
        tree
    }

    fn literal(&mut self) -> Literal {
        match self.u8() {
            0 => self.string().parse().unwrap_or_else(|_| Self::malformed()),
            1 => Literal::i8_unsuffixed(self.i64() as i8),
            2 => Literal::u8_unsuffixed(self.i64() as u8),
            3 => Literal::u16_unsuffixed(self.i64() as u16),
            4 => Literal::i32_unsuffixed(self.i64() as i32),
            5 => Literal::u32_unsuffixed(self.i64() as u32),
            6 => Literal::usize_unsuffixed(self.i64() as usize),
            7 => Literal::string(&self.string()),
            8 => Literal::byte_string(&self.text()),
            _ => Self::malformed(),
        }
    }
}
