//===- core_extra/fixed_pieces_builders.hpp - The fixed pieces built -*- C++ -*-===//
//
// Every piece of fixed_pieces.hpp built with the encoders of
// host/wire_writer.hpp, and the text of the core's fixed_pieces.inc, which
// holds them as data: `generate_fixed_pieces` prints it, and
// `FixedPieces.AreWhatTheirBuildersWrite` compares it with the file.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>

#include "format_description/item_model/fixed_code.hpp"
#include "host/fixed_records.hpp"

// The pieces of the core's fixed_pieces.hpp but the components' code, in
// the order its fixed_pieces.inc holds them. (Not the core's own list: the
// builders must build when that file does not compile, to write it again.)
#define KAIRON_MACROS_EACH_FIXED_PIECE(X) \
  X(kDateStart)                           \
  X(kDateEnd)                             \
  X(kTimeStart)                           \
  X(kTimeEnd)                             \
  X(kOffsetStart)                         \
  X(kOffsetEnd)                           \
  X(kPrimitiveDateTimeStart)              \
  X(kOffsetDateTimeStart)                 \
  X(kAssumeOffset)                        \
  X(kDateTimeEnd)                         \
  X(kDescriptionStart)                    \
  X(kDescriptionEnd)                      \
  X(kLiteralItem)                         \
  X(kCompoundItem)                        \
  X(kOptionalItem)                        \
  X(kFirstItem)                           \
  X(kComma)                               \
  X(kAmpersand)                           \
  X(kCloseItem)                           \
  X(kCloseList)

namespace kairon_macros::fixed_pieces::built {

#define KAIRON_MACROS_DECLARE_PIECE(name) extern const wire::FixedRecords name;
KAIRON_MACROS_EACH_FIXED_PIECE(KAIRON_MACROS_DECLARE_PIECE)
#undef KAIRON_MACROS_DECLARE_PIECE

extern const format_description::item_model::fixed_code::Code kItemCode;

}  // namespace kairon_macros::fixed_pieces::built

namespace kairon_macros::fixed_pieces {

// The text of kairon-macros/cpp/src/fixed_pieces.inc: the pieces of `built`
// as data.
[[nodiscard]] std::string source_text();

}  // namespace kairon_macros::fixed_pieces
