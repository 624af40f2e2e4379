//===- host/fixed_records.hpp - Output pieces fixed in the program -*- C++ -*-===//
//
// A piece of output that is the same on every call (a value's block around
// its numbers, a format item's path and field group, a description's
// constant around its items, a component's code) is data: records in the
// byte form of host/wire_format.h, and what they do to the groups of the
// stream they go into. `TokenStream::append_fixed` writes one with one
// copy. The pieces the macros write are in fixed_pieces.hpp.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>

namespace kairon_macros::wire {

// Records fixed in the program. A piece may open groups that it leaves open
// and close groups opened before it. Of its trees, only those in the
// outermost group it reaches can be at the top level of the stream it goes
// into (when that group is the stream's top level): it counts those, so
// that the stream can count its own.
struct FixedRecords {
  // The records, `size` bytes.
  const void* bytes = nullptr;
  std::uint16_t size = 0;
  // Groups opened (positive) or closed (negative) in all.
  std::int8_t depth = 0;
  // The most groups closed at any point: a stream must have that many open
  // before the records.
  std::uint8_t closes = 0;
  // The trees in the outermost group the records reach, `closes` groups
  // outside the one they start in.
  std::uint16_t outer_trees = 0;
};

}  // namespace kairon_macros::wire
