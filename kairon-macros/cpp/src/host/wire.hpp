//===- host/wire.hpp - Token streams read from bytes ------------*- C++ -*-===//
//
// Reading the byte form of host/wire_format.h (host/wire_writer.hpp writes
// it). The C ABI reads the host's input in place with `read_in_place`: the
// bytes are checked once, and every tree read from them afterwards is a
// view into them, so nothing of the input is copied.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>

#include "adt/string.hpp"
#include "adt/string_view.hpp"
#include "adt/vec.hpp"
#include "host/token.hpp"
#include "host/wire_schema.hpp"

namespace kairon_macros::wire {

// The deepest groups a reader takes: deeper than any stream the host or the
// macros produce (a host that hands over a group as its text, as the
// compiler does, sends none deeper than one).
inline constexpr std::size_t kMaxDepth = 1024;

// One record of a tree, as read; its texts point into the bytes.
struct Record {
  enum class Kind : std::uint8_t { Open, Close, Ident, Punct, Literal };
  Kind kind = Kind::Close;
  Span span;
  Delimiter delimiter = Delimiter::None;  // Open
  StringView text;                        // Open: host text; Ident: name; Literal: text
  char ch = 0;                            // Punct
  Spacing spacing = Spacing::Alone;       // Punct
  LiteralKind literal_kind = LiteralKind::Source;
  std::uint64_t bits = 0;  // an integer literal's value, in its kind's width
};

// What `check_record` found at a record.
struct RecordCheck {
  enum class Status : std::uint8_t {
    Ok,
    // The bytes end inside the record.
    Short,
    // The tag is none of the list's.
    UnknownTag,
    // A field of an enumerated type holds no value of it.
    OutOfRange,
  };
  // `Ok`: where the record ends.
  std::size_t end = 0;
  Status status = Status::Ok;
  // `OutOfRange`: the field's type, and the value it holds.
  FieldType field = FieldType::CHAR;
  std::uint8_t value = 0;

  [[nodiscard]] explicit operator bool() const noexcept { return status == Status::Ok; }
};

// The one check of a record, made from the lists of host/wire_format.h:
// the record that starts at byte `at` of `bytes` (before their end) has a
// tag of the list, every field in the bytes, and its delimiter, spacing,
// kind of failure and literal kind below their counts. Every reader below
// reads only records it passed.
[[nodiscard]] RecordCheck check_record(StringView bytes, std::size_t at) noexcept;

// The records of `bytes` in order, the notes (SUBSPAN, DIAGNOSTIC)
// stepped over, each checked by `check_record`; a CLOSE without its OPEN,
// an OPEN left open at the end, or nesting deeper than any real stream are
// malformed too: a broken invariant of the host that ends the expansion.
class RecordReader {
 public:
  explicit RecordReader(StringView bytes) noexcept : bytes_(bytes) {}

  // The next record into `record`; false at the end of the bytes.
  [[nodiscard]] bool next(Record& record);
  // The byte offset reached.
  [[nodiscard]] std::size_t position() const noexcept { return position_; }
  // The bytes read.
  [[nodiscard]] StringView source() const noexcept { return bytes_; }

 private:
  StringView bytes_;
  std::size_t position_ = 0;
  std::size_t depth_ = 0;
};

// The literal of a LITERAL record.
[[nodiscard]] Literal literal_of(const Record& record);
// The group that an OPEN record starts, its content read in place; `reader`
// is left after the group's CLOSE.
[[nodiscard]] Group group_of(RecordReader& reader, const Record& open);
[[noreturn]] void close_outside_group();

// The tree that starts with `first`, a record `reader` has just read, handed
// to `place` as its node (a `Group`, `Ident`, `Punct` or `Literal`) to be
// made into a `TokenTree` where it belongs. The tree points into the
// reader's bytes.
template <class Place>
void read_tree(RecordReader& reader, const Record& first, Place&& place) {
  switch (first.kind) {
    case Record::Kind::Ident: return place(Ident(first.text, first.span));
    case Record::Kind::Punct: return place(Punct(first.ch, first.spacing, first.span));
    case Record::Kind::Literal:
      if (first.literal_kind == LiteralKind::Source) {
        return place(Literal::from_source(first.text, first.span));
      }
      return place(literal_of(first));
    case Record::Kind::Open: return place(group_of(reader, first));
    case Record::Kind::Close: break;
  }
  close_outside_group();
}

// The stream of `bytes`, checked, reading them in place: the bytes must
// outlive the stream and every tree read from it.
[[nodiscard]] TokenStream read_in_place(StringView bytes);

}  // namespace kairon_macros::wire
