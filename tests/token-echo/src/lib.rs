//! `echo!(tokens)`: a string literal that lists the tokens the macro
//! received, one a line, a group's content indented under it, in the form
//! `kairon-expand tokens` prints:
//!
//! ```text
//! Ident r#version
//! Punct = Alone
//! Literal 2
//! Group Parenthesis (a, b)
//!   Ident a
//!   Punct , Alone
//!   Ident b
//! ```
//!
//! A literal or identifier is shown with its text as written, a group with
//! its delimiter and its text as rustc prints it.

use proc_macro::{Literal, TokenStream, TokenTree};
use std::fmt::Write;

fn dump(stream: TokenStream, depth: usize, out: &mut String) {
    for tree in stream {
        out.push_str(&"  ".repeat(depth));
        // Writing to a String cannot fail.
        let _ = match &tree {
            TokenTree::Group(group) => writeln!(out, "Group {:?} {}", group.delimiter(), group),
            TokenTree::Punct(punct) => {
                writeln!(out, "Punct {} {:?}", punct.as_char(), punct.spacing())
            }
            TokenTree::Ident(ident) => writeln!(out, "Ident {ident}"),
            TokenTree::Literal(literal) => writeln!(out, "Literal {literal}"),
        };
        if let TokenTree::Group(group) = tree {
            dump(group.stream(), depth + 1, out);
        }
    }
}

/// The tokens of the input, written out as a string literal.
#[proc_macro]
pub fn echo(input: TokenStream) -> TokenStream {
    let mut out = String::new();
    dump(input, 0, &mut out);
    TokenTree::Literal(Literal::string(&out)).into()
}
