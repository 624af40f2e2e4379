//===- host/wire_writer.hpp - Token records written as bytes ----*- C++ -*-===//
//
// The one encoder of the byte form of host/wire_format.h: a function per
// record, appending it to a buffer. `TokenStream` writes every tree it is
// given through these, and a stream's bytes are what crosses the C ABI, so
// nothing else encodes records. The records written most (a mixed-site
// identifier, a mark on the default span) are inline.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "host/byte_buffer.hpp"
#include "host/span.hpp"
#include "host/wire_format.h"

namespace kairon_macros::wire {

// The records on the default spans (a mixed-site identifier; marks, groups
// and their ends on the host's default span), written into any output with
// `std::uint8_t* extend(std::size_t)`: a `ByteBuffer`, or `FixedRecords`
// at compile time.
template <class Out>
constexpr void put_open(Out& out, Delimiter delimiter) {
  std::uint8_t* record = out.extend(2);
  record[0] = KAIRON_MACROS_WIRE_OPEN;
  record[1] = static_cast<std::uint8_t>(delimiter);
}

template <class Out>
constexpr void put_close(Out& out) {
  *out.extend(1) = KAIRON_MACROS_WIRE_CLOSE;
}

// `name` at most 255 bytes.
template <class Out>
constexpr void put_mixed_site_ident(Out& out, std::string_view name) {
  std::uint8_t* record = out.extend(2 + name.size());
  record[0] = KAIRON_MACROS_WIRE_IDENT_MIXED;
  record[1] = static_cast<std::uint8_t>(name.size());
  if (std::is_constant_evaluated()) {
    for (std::size_t i = 0; i < name.size(); ++i)
      record[2 + i] = static_cast<std::uint8_t>(name[i]);
  } else if (!name.empty()) {
    std::memcpy(record + 2, name.data(), name.size());
  }
}

template <class Out>
constexpr void put_punct(Out& out, char ch, Spacing spacing) {
  std::uint8_t* record = out.extend(2);
  record[0] = spacing == Spacing::Joint ? std::uint8_t{KAIRON_MACROS_WIRE_PUNCT_JOINT}
                                        : std::uint8_t{KAIRON_MACROS_WIRE_PUNCT_ALONE};
  record[1] = static_cast<std::uint8_t>(ch);
}

// A group's OPEN record; `write_close` ends the group. `host_text` is the
// host's text of an input group, empty for a group made here.
void write_spanned_open(ByteBuffer& out, Delimiter delimiter, Span span,
                        std::string_view host_text);
inline void write_open(ByteBuffer& out, Delimiter delimiter, Span span,
                       std::string_view host_text) {
  if (span != Span::host_default() || !host_text.empty()) {
    return write_spanned_open(out, delimiter, span, host_text);
  }
  put_open(out, delimiter);
}
inline void write_close(ByteBuffer& out) { put_close(out); }

void write_spanned_ident(ByteBuffer& out, std::string_view name, Span span);
void write_spanned_punct(ByteBuffer& out, char ch, Spacing spacing, Span span);

inline void write_ident(ByteBuffer& out, std::string_view name, Span span) {
  if (span != Span::mixed_site() || name.size() > 0xFF) return write_spanned_ident(out, name, span);
  put_mixed_site_ident(out, name);
}

inline void write_punct(ByteBuffer& out, char ch, Spacing spacing, Span span) {
  if (span != Span::host_default()) return write_spanned_punct(out, ch, spacing, span);
  put_punct(out, ch, spacing);
}

// A literal: an integer kind with `integer` in its width, the others with
// `text` (the text as written for `Source`, the value for `String` and
// `ByteString`).
void write_literal(ByteBuffer& out, LiteralKind kind, std::int64_t integer, std::string_view text,
                   Span span);

// `::a::b`: before each segment a joint then an alone `:` on the default
// span; each segment a mixed-site identifier.
void write_path(ByteBuffer& out, std::initializer_list<std::string_view> segments);

// A piece of output fixed in the program, its records encoded at compile
// time, for `TokenStream::append_fixed`: what a value's block is around its
// numbers. It may open groups that it leaves open and close groups opened
// before it; it counts the trees it starts at each depth relative to where
// it starts, so that the stream it goes into can count its own.
class FixedRecords {
 public:
  static constexpr std::size_t kCapacity = 160;
  static constexpr int kDepths = 4;

  constexpr FixedRecords& ident(std::string_view name) {
    start_tree();
    put_mixed_site_ident(*this, name);
    return *this;
  }
  constexpr FixedRecords& punct(char ch, Spacing spacing = Spacing::Alone) {
    start_tree();
    put_punct(*this, ch, spacing);
    return *this;
  }
  // `::` before each segment, as `TokenStream::push_path`.
  constexpr FixedRecords& path(std::initializer_list<std::string_view> segments) {
    for (std::string_view segment : segments) {
      punct(':', Spacing::Joint).punct(':').ident(segment);
    }
    return *this;
  }
  constexpr FixedRecords& open(Delimiter delimiter) {
    start_tree();
    put_open(*this, delimiter);
    ++depth_;
    return *this;
  }
  constexpr FixedRecords& close() {
    put_close(*this);
    --depth_;
    if (depth_ < -(kDepths - 1)) throw "a fixed piece closes too many groups";
    return *this;
  }

  [[nodiscard]] std::string_view bytes() const noexcept {
    return {reinterpret_cast<const char*>(bytes_), size_};
  }
  // Groups opened (positive) or closed (negative) in all.
  [[nodiscard]] constexpr int depth() const noexcept { return depth_; }
  // The trees it starts `below` groups outside the one it starts in
  // (0 to kDepths - 1): where it starts, or in a group it closes.
  [[nodiscard]] constexpr std::uint32_t trees_at(int below) const noexcept {
    return below >= 0 && below < kDepths ? trees_[below] : 0;
  }

  // For the encoders: `count` more bytes.
  constexpr std::uint8_t* extend(std::size_t count) {
    if (kCapacity - size_ < count) throw "a fixed piece is larger than its capacity";
    std::uint8_t* at = bytes_ + size_;
    size_ += count;
    return at;
  }

 private:
  constexpr void start_tree() {
    if (depth_ <= 0) ++trees_[-depth_];
  }

  std::uint8_t bytes_[kCapacity] = {};
  std::size_t size_ = 0;
  int depth_ = 0;
  std::uint32_t trees_[kDepths] = {};
};

}  // namespace kairon_macros::wire
