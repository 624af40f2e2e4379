//===- host/wire.cpp - Token streams read from bytes ----------------------===//
#include "host/wire.hpp"

#include <limits>

#include "adt/internal_error.hpp"
#include "host/wire_records.hpp"

namespace kairon_macros::wire {

// Turns a record that `next` filled into an owned literal: the source and string kinds take their
// text, the integer kinds take `bits`.
Literal literal_of(const Record& record) {
  const std::uint64_t bits = record.bits;
  // `bits` arrives zero-extended from the bytes, so the cast to the kind's own width is what
  // brings a sign back: the single byte FF is read as 255 and becomes -1 for I8Unsuffixed.
  Literal literal = [&] {
    switch (record.literal_kind) {
      case LiteralKind::Source: return Literal::from_source(record.text, record.span);
      case LiteralKind::String: return Literal::string(record.text);
      case LiteralKind::ByteString: return Literal::byte_string(record.text);
      case LiteralKind::I8Unsuffixed: return Literal::i8_unsuffixed(static_cast<std::int8_t>(bits));
      case LiteralKind::U8Unsuffixed:
        return Literal::u8_unsuffixed(static_cast<std::uint8_t>(bits));
      case LiteralKind::U16Unsuffixed:
        return Literal::u16_unsuffixed(static_cast<std::uint16_t>(bits));
      case LiteralKind::I32Unsuffixed:
        return Literal::i32_unsuffixed(static_cast<std::int32_t>(bits));
      case LiteralKind::U32Unsuffixed:
        return Literal::u32_unsuffixed(static_cast<std::uint32_t>(bits));
      case LiteralKind::UsizeUnsuffixed: return Literal::usize_unsuffixed(bits);
    }
    unreachable("a literal of no kind");
  }();
  // Most of the constructors above take no span, so it is set here for all kinds alike.
  literal.set_span(record.span);
  return literal;
}

// Walks the records up to the matching CLOSE to find where the content ends and how many trees it
// holds, building none of them. Nested groups are passed over here and walked again when the lent
// stream is itself read.
Group group_of(RecordReader& reader, const Record& open) {
  const StringView bytes = reader.source();
  const std::size_t start = reader.position();
  std::size_t end = start;
  std::uint32_t trees = 0;
  std::size_t depth = 0;
  Record record;
  while (true) {
    // Taken before each record is read, so that when the matching CLOSE turns up, `end` is still
    // the offset in front of it and the tag stays out of the content.
    end = reader.position();
    // The OPEN has already raised the reader's own depth, so running out of bytes here ends in
    // `malformed` inside `next` and not in a false return.
    if (!reader.next(record)) unreachable("a group without its CLOSE record");
    if (record.kind == Record::Kind::Close) {
      if (depth == 0) break;
      --depth;
    } else {
      // Counted before the depth goes up, so a nested group counts as one tree and its content as
      // none: `a (b c) d` inside the group gives 3.
      if (depth == 0) ++trees;
      if (record.kind == Record::Kind::Open) ++depth;
    }
  }
  return Group(open.delimiter, TokenStream::lent(bytes.substr(start, end - start), trees),
               open.span, open.text);
}

// Lets the `read_tree` template in the header report a CLOSE passed as the first record of a tree.
void close_outside_group() { unreachable("a CLOSE record outside a group"); }

namespace {

[[noreturn]] void malformed() { panic("internal error: malformed token stream from the host"); }

// The tags of the records, by name, so that a switch over them names each.
enum class Tag : std::uint8_t {
#define KAIRON_MACROS_TAG(name, cpp_name, tag, since, role) cpp_name = tag,
  KAIRON_MACROS_WIRE_EACH_RECORD(KAIRON_MACROS_TAG)
#undef KAIRON_MACROS_TAG
};

// A record's fields as the checker reads them, made at compile time from
// the record's list: runs of fields, each of fixed width but for its last
// field, whose length or kind its last bytes tell (a text's u32, a name's
// u8, a literal's kind), with the one enumerated byte a run may hold and
// the values it may take.
struct Layout {
  struct Run {
    std::uint8_t fixed = 0;            // the run's bytes, the length or kind included
    FieldType tail = FieldType::CHAR;  // TEXT, NAME or LITERAL; CHAR: none
    std::uint8_t bound = 0;            // 0: no enumerated byte
    std::uint8_t offset = 0;           // where it is in the run
    FieldType enumerated = FieldType::CHAR;
  };
  Run runs[4] = {};
  std::uint8_t run_count = 0;

  // The record's next field; a group is its fields.
  constexpr void add(FieldType type) {
#define KAIRON_MACROS_LAYOUT_FIELD(type, name) add(FieldType::type);
    if (type == FieldType::FAILURE) {
      KAIRON_MACROS_WIRE_FIELDS_FAILURE(KAIRON_MACROS_LAYOUT_FIELD)
      return;
    }
    if (type == FieldType::DESCRIPTION_PLACE) {
      KAIRON_MACROS_WIRE_FIELDS_DESCRIPTION_PLACE(KAIRON_MACROS_LAYOUT_FIELD)
      return;
    }
    if (run_count == 4) throw "more runs than a layout holds";
    Run& run = runs[run_count];
    if (bound(type) != 0) {
      if (run.bound != 0) throw "two enumerated fields in one run";
      run.bound = bound(type);
      run.offset = run.fixed;
      run.enumerated = type;
    }
    if (fixed_width(type) > 0) {
      run.fixed = static_cast<std::uint8_t>(run.fixed + fixed_width(type));
    } else {
      run.fixed = static_cast<std::uint8_t>(run.fixed + (type == FieldType::TEXT ? 4 : 1));
      run.tail = type;
      end_run();
    }
  }
  constexpr void end_run() { ++run_count; }
  // The last run, when fixed fields end the record (or it has none).
  constexpr Layout done() {
    if (run_count == 0 || (run_count < 4 && runs[run_count].fixed > 0)) end_run();
    return *this;
  }

  // The values an enumerated field may take; 0 for a field of another type.
  static constexpr std::uint8_t bound(FieldType type) noexcept {
    switch (type) {
      case FieldType::DELIMITER: return KAIRON_MACROS_DELIMITER_COUNT;
      case FieldType::SPACING: return KAIRON_MACROS_SPACING_COUNT;
      case FieldType::ERROR: return KAIRON_MACROS_ERROR_KIND_COUNT;
      case FieldType::LITERAL: return KAIRON_MACROS_LITERAL_KIND_COUNT;
      default: return 0;
    }
  }
};

inline constexpr Layout kLayouts[] = {
#define KAIRON_MACROS_LAYOUT_ADD(type, name) layout.add(FieldType::type);
#define KAIRON_MACROS_LAYOUT(name, cpp_name, tag, since, role)                       \
  [] {                                                                               \
    Layout layout;                                                                   \
    KAIRON_MACROS_WIRE_FIELDS_##name(KAIRON_MACROS_LAYOUT_ADD) return layout.done(); \
  }(),
    KAIRON_MACROS_WIRE_EACH_RECORD(KAIRON_MACROS_LAYOUT)
#undef KAIRON_MACROS_LAYOUT
#undef KAIRON_MACROS_LAYOUT_ADD
};
#undef KAIRON_MACROS_LAYOUT_FIELD

// The width of each literal kind's integer, 0 for the kinds of text.
inline constexpr std::uint8_t kLiteralWidths[] = {
#define KAIRON_MACROS_LITERAL_WIDTH(name, number, width) width,
    KAIRON_MACROS_EACH_LITERAL_KIND(KAIRON_MACROS_LITERAL_WIDTH)
#undef KAIRON_MACROS_LITERAL_WIDTH
};

// Where each record's fields start, counted from the byte after its tag
// (`kOpenSpanned.host_text`): a field after one of no fixed width has no
// offset of its own, and none is read there.
inline constexpr std::size_t kNoOffset = ~std::size_t{0};
#define KAIRON_MACROS_OFFSET_MEMBER(type, name) std::size_t name = 0;
#define KAIRON_MACROS_OFFSET_STEP(type, name)                 \
  offsets.name = at;                                          \
  if (at != kNoOffset && fixed_width(FieldType::type) == 0) { \
    at = kNoOffset;                                           \
  } else if (at != kNoOffset) {                               \
    at += fixed_width(FieldType::type);                       \
  }
#define KAIRON_MACROS_RECORD_OFFSETS(name, cpp_name, tag, since, role)          \
  struct cpp_name##Offsets {                                                    \
    KAIRON_MACROS_WIRE_FIELDS_##name(KAIRON_MACROS_OFFSET_MEMBER)               \
  };                                                                            \
  [[maybe_unused]] inline constexpr cpp_name##Offsets k##cpp_name = [] {        \
    cpp_name##Offsets offsets;                                                  \
    [[maybe_unused]] std::size_t at = 0;                                        \
    KAIRON_MACROS_WIRE_FIELDS_##name(KAIRON_MACROS_OFFSET_STEP) return offsets; \
  }();
KAIRON_MACROS_WIRE_EACH_RECORD(KAIRON_MACROS_RECORD_OFFSETS)
#undef KAIRON_MACROS_RECORD_OFFSETS
#undef KAIRON_MACROS_OFFSET_STEP
#undef KAIRON_MACROS_OFFSET_MEMBER

std::uint32_t u32_at(const std::uint8_t* at) noexcept {
  return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
         std::uint32_t{at[3]} << 24;
}

// A text field at `at`, which the record's check passed.
StringView text_at(const std::uint8_t* at) noexcept {
  return {reinterpret_cast<const char*>(at + 4), u32_at(at)};
}

}  // namespace

// A loop over the record's runs, each checked with one comparison; the
// byte arithmetic is written out, as the core is compiled where small
// calls are not inlined.
// A loop over the record's runs, each checked with one comparison; the
// byte arithmetic is written out, as the core is compiled where small
// calls are not inlined.
RecordCheck check_record(StringView bytes, std::size_t at) noexcept {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t size = bytes.size();
  RecordCheck check;
  check.end = at;
  const std::uint8_t tag = data[at];
  if (tag >= KAIRON_MACROS_WIRE_TAG_COUNT) {
    check.status = RecordCheck::Status::UnknownTag;
    return check;
  }
  const Layout& layout = kLayouts[tag];
  std::size_t end = at + 1;
  for (const Layout::Run* run = layout.runs; run != layout.runs + layout.run_count; ++run) {
    if (size - end < run->fixed) {
      check.status = RecordCheck::Status::Short;
      return check;
    }
    if (run->bound != 0 && data[end + run->offset] >= run->bound) {
      check.status = RecordCheck::Status::OutOfRange;
      check.field = run->enumerated;
      check.value = data[end + run->offset];
      return check;
    }
    end += run->fixed;
    if (run->tail == FieldType::CHAR) continue;
    const std::uint8_t* last = data + end;
    std::size_t rest = last[-1];
    if (run->tail == FieldType::TEXT) {
      rest = std::uint32_t{last[-4]} | std::uint32_t{last[-3]} << 8 |
             std::uint32_t{last[-2]} << 16 | std::uint32_t{last[-1]} << 24;
    } else if (run->tail == FieldType::LITERAL) {
      rest = kLiteralWidths[rest];
      if (rest == 0) {
        // A literal of text: its u32 length.
        if (size - end < 4) {
          check.status = RecordCheck::Status::Short;
          return check;
        }
        end += 4;
        rest = std::uint32_t{last[0]} | std::uint32_t{last[1]} << 8 | std::uint32_t{last[2]} << 16 |
               std::uint32_t{last[3]} << 24;
      }
    }
    if (size - end < rest) {
      check.status = RecordCheck::Status::Short;
      return check;
    }
    end += rest;
  }
  check.end = end;
  return check;
}

bool RecordReader::next(Record& record) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes_.data());
  while (position_ < bytes_.size()) {
    const RecordCheck check = check_record(bytes_, position_);
    if (!check) malformed();
    const std::uint8_t* fields = data + position_ + 1;
    const auto tag = static_cast<Tag>(data[position_]);
    position_ = check.end;
    record.span = Span::host_default();
    record.text = {};
    switch (tag) {
      case Tag::Close:
        if (depth_ == 0) malformed();
        --depth_;
        record.kind = Record::Kind::Close;
        return true;
      case Tag::Open:
      case Tag::OpenSpanned:
        if (++depth_ > kMaxDepth) malformed();
        record.kind = Record::Kind::Open;
        if (tag == Tag::Open) {
          record.delimiter = static_cast<Delimiter>(fields[kOpen.delimiter]);
        } else {
          record.delimiter = static_cast<Delimiter>(fields[kOpenSpanned.delimiter]);
          record.span = Span::from_handle(u32_at(fields + kOpenSpanned.span));
          record.text = text_at(fields + kOpenSpanned.host_text);
        }
        return true;
      case Tag::IdentMixed:
        record.kind = Record::Kind::Ident;
        record.span = Span::mixed_site();
        // name := u8 length, bytes
        record.text = StringView(reinterpret_cast<const char*>(fields + kIdentMixed.name + 1),
                                 fields[kIdentMixed.name]);
        return true;
      case Tag::IdentSpanned: {
        record.kind = Record::Kind::Ident;
        record.span = Span::from_handle(u32_at(fields + kIdentSpanned.span));
        record.text = text_at(fields + kIdentSpanned.name);
        return true;
      }
      case Tag::PunctAlone:
      case Tag::PunctJoint:
        record.kind = Record::Kind::Punct;
        record.spacing = tag == Tag::PunctJoint ? Spacing::Joint : Spacing::Alone;
        static_assert(kPunctAlone.ch == kPunctJoint.ch);
        record.ch = static_cast<char>(fields[kPunctAlone.ch]);
        return true;
      case Tag::PunctSpanned: {
        record.kind = Record::Kind::Punct;
        record.span = Span::from_handle(u32_at(fields + kPunctSpanned.span));
        record.ch = static_cast<char>(fields[kPunctSpanned.ch]);
        record.spacing = static_cast<Spacing>(fields[kPunctSpanned.spacing]);
        return true;
      }
      case Tag::Literal:
      case Tag::LiteralSpanned: {
        const std::uint8_t* literal = fields + kLiteral.literal;
        if (tag == Tag::LiteralSpanned) {
          record.span = Span::from_handle(u32_at(fields + kLiteralSpanned.span));
          literal = fields + kLiteralSpanned.literal;
        }
        record.kind = Record::Kind::Literal;
        record.literal_kind = static_cast<LiteralKind>(literal[0]);
        if (const int width = kLiteralWidths[literal[0]]; width > 0) {
          record.bits = 0;
          for (int i = 0; i < width; ++i) record.bits |= std::uint64_t{literal[1 + i]} << (8 * i);
        } else {
          record.text = text_at(literal + 1);
        }
        return true;
      }
      // A placement and a failure's account are for the host; the trees
      // are the same without them.
      case Tag::Subspan:
      case Tag::Diagnostic: continue;
    }
  }
  if (depth_ != 0) malformed();
  return false;
}

namespace {

// The number of top-level trees of `bytes`, every record checked as
// `RecordReader` checks it, in one pass that builds nothing.
std::uint32_t checked_tree_count(StringView bytes) {
  std::size_t at = 0;
  std::size_t depth = 0;
  std::uint64_t trees = 0;
  while (at < bytes.size()) {
    const RecordCheck check = check_record(bytes, at);
    if (!check) malformed();
    const auto tag = static_cast<std::uint8_t>(bytes[at]);
    at = check.end;
    if (is_note(tag)) continue;
    if (tag == KAIRON_MACROS_WIRE_CLOSE) {
      if (depth == 0) malformed();
      --depth;
      continue;
    }
    if (depth == 0) ++trees;
    if (tag == KAIRON_MACROS_WIRE_OPEN || tag == KAIRON_MACROS_WIRE_OPEN_SPANNED) {
      if (++depth > kMaxDepth) malformed();
    }
  }
  if (depth != 0) malformed();
  if (trees > std::numeric_limits<std::uint32_t>::max()) {
    panic("internal error: token stream too long");
  }
  return static_cast<std::uint32_t>(trees);
}

}  // namespace

// The whole input is checked before the stream exists, and the count from that pass goes with it,
// so the bytes need no second walk to learn the number of trees.
TokenStream read_in_place(StringView bytes) {
  return TokenStream::lent(bytes, checked_tree_count(bytes));
}

}  // namespace kairon_macros::wire
