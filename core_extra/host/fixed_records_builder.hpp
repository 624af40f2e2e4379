//===- core_extra/host/fixed_records_builder.hpp - Fixed records made -*- C++ -*-===//
//
// The pieces of output fixed in the program (host/fixed_records.hpp) are
// built here, at compile time, with the encoders of host/wire_writer.hpp:
// the macros' own by core_extra/fixed_pieces_builders.cpp, which writes them out as
// the data the core holds (fixed_pieces.inc there), and pieces of other
// levels by the tests and tools that write them.
//
// Only what those encoders write on the default spans is made: identifiers
// on the mixed-site span, marks and groups on the host's default span, and
// unsuffixed integer literals.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "adt/string_view.hpp"
#include "host/fixed_records.hpp"
#include "host/span.hpp"
#include "host/wire_writer.hpp"

namespace kairon_macros::wire {

// Records of at most `Capacity` bytes, and what they do to the groups of
// the stream they go into, as `FixedRecords` counts it.
template <std::size_t Capacity>
class FixedRecordsBuilder {
  static_assert(Capacity <= 0xFFFF, "the size of fixed records is 16 bits");

 public:
  consteval FixedRecordsBuilder& ident(StringView name) {
    if (name.size() > 0xFF) throw "an identifier of fixed records is at most 255 bytes";
    start_tree();
    put_mixed_site_ident(*this, name);
    return *this;
  }
  consteval FixedRecordsBuilder& punct(char ch, Spacing spacing = Spacing::Alone) {
    start_tree();
    put_punct(*this, ch, spacing);
    return *this;
  }
  // `::a::b`: before each segment a joint then an alone `:`, as
  // `TokenStream::push_path`.
  consteval FixedRecordsBuilder& path(std::initializer_list<StringView> segments) {
    for (const StringView segment : segments) {
      punct(':', Spacing::Joint).punct(':').ident(segment);
    }
    return *this;
  }
  // An unsuffixed integer literal of an integer `kind`.
  consteval FixedRecordsBuilder& integer(LiteralKind kind, std::int64_t value) {
    if (integer_width(kind) == 0) throw "an integer literal of a kind that is not an integer";
    start_tree();
    put_integer(*this, kind, value);
    return *this;
  }
  consteval FixedRecordsBuilder& open(Delimiter delimiter) {
    start_tree();
    put_open(*this, delimiter);
    set_depth(depth_ + 1);
    return *this;
  }
  consteval FixedRecordsBuilder& close() {
    put_close(*this);
    set_depth(depth_ - 1);
    return *this;
  }
  // The records of `other` after these, where these leave off.
  template <std::size_t OtherCapacity>
  consteval FixedRecordsBuilder& then(const FixedRecordsBuilder<OtherCapacity>& other) {
    const int start = depth_;
    set_depth(start - static_cast<int>(other.closes_));
    if (start - static_cast<int>(other.closes_) == -static_cast<int>(closes_)) {
      add_outer_trees(other.outer_trees_);
    }
    set_depth(start + other.depth_);
    const std::uint8_t* from = other.bytes_;
    std::uint8_t* to = extend(other.size_);
    for (std::size_t i = 0; i < other.size_; ++i) to[i] = from[i];
    return *this;
  }

  // The records as the core holds them, pointing into these.
  [[nodiscard]] constexpr FixedRecords records() const noexcept {
    return FixedRecords{bytes_, size_, depth_, closes_, outer_trees_};
  }
  constexpr operator FixedRecords() const noexcept { return records(); }  // NOLINT: implicit

  [[nodiscard]] StringView bytes() const noexcept {
    return {reinterpret_cast<const char*>(bytes_), size_};
  }
  [[nodiscard]] constexpr std::size_t size() const noexcept { return size_; }
  // Groups opened (positive) or closed (negative) in all.
  [[nodiscard]] constexpr int depth() const noexcept { return depth_; }
  // The most groups closed at any point: a stream must have that many open
  // before the records.
  [[nodiscard]] constexpr std::uint32_t closes() const noexcept { return closes_; }
  // The trees in the outermost group the records reach, `closes()` groups
  // outside the one they start in.
  [[nodiscard]] constexpr std::uint32_t outer_trees() const noexcept { return outer_trees_; }

  // For the encoders: `count` more bytes.
  constexpr std::uint8_t* extend(std::size_t count) {
    if (Capacity - size_ < count) throw "fixed records larger than their capacity";
    std::uint8_t* at = bytes_ + size_;
    size_ = static_cast<std::uint16_t>(size_ + count);
    return at;
  }

 private:
  template <std::size_t>
  friend class FixedRecordsBuilder;

  consteval void start_tree() {
    if (depth_ == -static_cast<int>(closes_)) add_outer_trees(1);
  }
  consteval void add_outer_trees(unsigned count) {
    if (outer_trees_ + count > 0xFFFF) throw "more trees in fixed records than 16 bits count";
    outer_trees_ = static_cast<std::uint16_t>(outer_trees_ + count);
  }
  // A depth beyond the outermost so far makes it the outermost, with no
  // trees yet.
  consteval void set_depth(int depth) {
    if (depth < -0x80 || depth > 0x7F) throw "fixed records open or close too many groups";
    depth_ = static_cast<std::int8_t>(depth);
    if (depth < -static_cast<int>(closes_)) {
      closes_ = static_cast<std::uint8_t>(-depth);
      outer_trees_ = 0;
    }
  }

  std::uint8_t bytes_[Capacity] = {};
  std::uint16_t size_ = 0;
  std::uint16_t outer_trees_ = 0;
  std::int8_t depth_ = 0;
  std::uint8_t closes_ = 0;
};

}  // namespace kairon_macros::wire
