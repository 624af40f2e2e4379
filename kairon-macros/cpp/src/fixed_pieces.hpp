//===- fixed_pieces.hpp - What the macros write on every call ---*- C++ -*-===//
//
// The pieces of output that are the same on every call of a macro, as data
// (host/fixed_records.hpp): a value's block around its numbers, a date and
// time's calls around its blocks, a description's constant around its
// items, each format item's path and field group, and the code of every
// component as a whole item.
//
// They are built by core_extra/fixed_pieces_builders.cpp with the encoders
// of host/wire_writer.hpp (the components' code from the vocabulary table)
// and held in fixed_pieces.inc, which it generates: built while the core
// is compiled, they cost each compiler a ninth to a sixth of its work on
// the core (bench/README.md, "A core with less to generate"). After a
// change to what they are made from, write them again with
//
//   build/gcc/core_extra/generate_fixed_pieces > kairon-macros/cpp/src/fixed_pieces.inc
//
// (`FixedPieces.AreWhatTheirBuildersWrite` in tests/cpp/fixed_pieces_test.cpp
// fails until they are).
//
//===----------------------------------------------------------------------===//
#pragma once

#include "format_description/item_model/fixed_code.hpp"
#include "host/fixed_records.hpp"

// In namespace `kairon_macros::fixed_pieces`, in this order, each an
// `inline constexpr wire::FixedRecords` (constants, so that the compiler
// writes a small one's bytes in place):
// - `kDateStart`, `kDateEnd`, `kTimeStart`, `kTimeEnd`, `kOffsetStart`,
//   `kOffsetEnd`: `{ const DATE: ::kairon::Date = unsafe {
//   ::kairon::Date::<constructor>(` and `, ) }; DATE }`, and the same of
//   `time!` and `offset!`, which write their numbers between, a comma
//   between each two (the last one's is the end's);
// - `kPrimitiveDateTimeStart`, `kOffsetDateTimeStart`, `kAssumeOffset`,
//   `kDateTimeEnd`: `{ const DATE_TIME: ::kairon::<Type> =
//   ::kairon::PrimitiveDateTime::new(` for each of the two types,
//   `).assume_offset(` and `); DATE_TIME }`, around the date, time and
//   offset blocks;
// - `kDescriptionStart`, `kDescriptionEnd`: `{ const DESCRIPTION:
//   &[::kairon::format_description::BorrowedFormatItem<'_>] = &[` and
//   `]; DESCRIPTION }` around the items;
// - `kLiteralItem`, `kCompoundItem`, `kOptionalItem`, `kFirstItem`:
//   `::kairon::format_description::BorrowedFormatItem::<Case> { 0:` of each
//   case but a component's, a list's followed by `&[`; `kComma`,
//   `kAmpersand`, `kCloseItem` (`}`) and `kCloseList` (`] }`) between and
//   after them;
// and `kItemCode`, each component's code as a whole format item.
#include "fixed_pieces.inc"
