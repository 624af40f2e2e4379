//===- wire_seeds.cpp - Seed inputs of the wire target from token text ----===//
//
//   fuzz_wire_seeds OUT FILE...
//
// Lexes each FILE as Rust token text and writes, for each of the five
// macros, an input of the wire target: the macro's number, then the stream
// in its byte form, named after its content. Text the host cannot lex is
// skipped.
//
//===----------------------------------------------------------------------===//
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "host/wire.hpp"
#include "text_host.hpp"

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
    if (!lexed) continue;
    const std::string bytes = kairon_macros::wire::encode(lexed->stream);
    for (char id = 0; id < 5; ++id) {
      const std::string input = id + bytes;
      std::ostringstream name;
      name << out << '/' << std::hex << std::hash<std::string>{}(input);
      std::ofstream(name.str(), std::ios::binary) << input;
      ++written;
    }
  }
  std::printf("%d inputs written to %s\n", written, out.c_str());
  return 0;
}
