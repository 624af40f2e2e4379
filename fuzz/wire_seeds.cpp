//===- wire_seeds.cpp - Seed inputs of the wire target from token text ----===//
//
//   fuzz_wire_seeds OUT FILE...
//
// Lexes each FILE as Rust token text and writes, for each of the five
// macros, an input of the wire target: the macro's number, then the stream
// in its byte form, named after its content. Text the host cannot lex is
// skipped. It adds streams that no text gives: literal texts rustc never
// hands over (broken escapes, unterminated strings, negative numbers) and
// literals of the host's own constructors.
//
//===----------------------------------------------------------------------===//
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core_extra/host/token_builders.hpp"
#include "core_extra/host/token_trees.hpp"
#include "host/wire.hpp"
#include "text_host.hpp"

namespace {

using kairon_macros::Literal;
using kairon_macros::Punct;
using kairon_macros::Spacing;
using kairon_macros::Span;
using kairon_macros::TokenStream;

// Streams of trees that rustc's lexer does not make.
std::vector<TokenStream> hostile_streams() {
  std::vector<TokenStream> streams;
  const Span span = Span::from_handle(Span::kFirstInputHandle);
  for (const char* text : {"\"\\q\"",
                           "\"\\x4\"",
                           "\"\\xZZ\"",
                           "\"\\x80\"",
                           "\"\\u{110000}\"",
                           "\"\\u{D800}\"",
                           "\"\\u{}\"",
                           "\"\\u{_1}\"",
                           "\"\\u{1\"",
                           "\"\\u41\"",
                           "b\"\\u{41}\"",
                           "b\"\\q\"",
                           "\"abc",
                           "b\"abc",
                           "\"\\",
                           "b\"\\",
                           "r#\"abc",
                           "br\"abc",
                           "r",
                           "br",
                           "\"\r\"",
                           "b\"\r\"",
                           "\"\\\r\n  x\"",
                           "b\"\\\n \\xff\"",
                           "\"\xC3\"",
                           "c\"x\"",
                           "'x'",
                           "",
                           "-"}) {
    streams.push_back(kairon_macros::stream_of(Literal::from_source(text, span)));
  }
  // Negative numbers as one literal, where signed numbers are read.
  TokenStream offset;
  offset.push(Punct('+', Spacing::Alone, span));
  offset.push(Literal::from_source("-5", Span::from_handle(3)));
  offset.push(Punct(':', Spacing::Alone, Span::from_handle(4)));
  offset.push(Literal::from_source("-30", Span::from_handle(5)));
  streams.push_back(offset);
  TokenStream date;
  date.push(Literal::from_source("-2024", span));
  date.push(Punct('-', Spacing::Alone, Span::from_handle(3)));
  date.push(Literal::from_source("03", Span::from_handle(4)));
  date.push(Punct('-', Spacing::Alone, Span::from_handle(5)));
  date.push(Literal::from_source("15", Span::from_handle(6)));
  streams.push_back(date);
  // Literals of the host's constructors as input.
  TokenStream made;
  made.push(Literal::i32_unsuffixed(2024));
  made.push(Punct('-', Spacing::Alone));
  made.push(Literal::u8_unsuffixed(3));
  made.push(Punct('-', Spacing::Alone));
  made.push(Literal::u16_unsuffixed(15));
  streams.push_back(made);
  streams.push_back(kairon_macros::stream_of(Literal::string("[year]\\[\n\x01\xff")));
  streams.push_back(kairon_macros::stream_of(Literal::byte_string("[year]\\[\n\x01\xff")));
  return streams;
}

void write_inputs(const std::string& out, const TokenStream& stream, int& written) {
  const std::string bytes = kairon_macros::wire::encode(stream);
  for (char id = 0; id < 5; ++id) {
    const std::string input = id + bytes;
    std::ostringstream name;
    name << out << '/' << std::hex << std::hash<std::string>{}(input);
    std::ofstream(name.str(), std::ios::binary) << input;
    ++written;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT FILE...\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  int written = 0;
  for (int i = 2; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    auto lexed = kairon_text_host::lex(text);
    if (lexed) write_inputs(out, lexed->stream, written);
  }
  for (const TokenStream& stream : hostile_streams()) write_inputs(out, stream, written);
  std::printf("%d inputs written to %s\n", written, out.c_str());
  return 0;
}
