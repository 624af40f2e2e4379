//===- host/wire.cpp - Token streams read from bytes ----------------------===//
#include "host/wire.hpp"

#include <limits>

#include "adt/internal_error.hpp"

namespace kairon_macros::wire {

Literal literal_of(const Record& record) {
  const std::uint64_t bits = record.bits;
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
  literal.set_span(record.span);
  return literal;
}

Group group_of(RecordReader& reader, const Record& open) {
  const StringView bytes = reader.source();
  const std::size_t start = reader.position();
  std::size_t end = start;
  std::uint32_t trees = 0;
  std::size_t depth = 0;
  Record record;
  while (true) {
    end = reader.position();
    if (!reader.next(record)) unreachable("a group without its CLOSE record");
    if (record.kind == Record::Kind::Close) {
      if (depth == 0) break;
      --depth;
    } else {
      if (depth == 0) ++trees;
      if (record.kind == Record::Kind::Open) ++depth;
    }
  }
  return Group(open.delimiter, TokenStream::lent(bytes.substr(start, end - start), trees),
               open.span, open.text);
}

void close_outside_group() { unreachable("a CLOSE record outside a group"); }

namespace {

[[noreturn]] void malformed() { panic("internal error: malformed token stream from the host"); }

// Checks the fields of a record from `at`, the byte after its tag, in the
// list's order; `check.end` is left where they end.
class FieldChecker {
 public:
  FieldChecker(StringView bytes, std::size_t at) noexcept
      : data_(reinterpret_cast<const std::uint8_t*>(bytes.data())), size_(bytes.size()) {
    check_.end = at;
  }

  template <class Fields>
  [[nodiscard]] RecordCheck fields() noexcept {
    const Fields fields{};
    fields.each_field([&](auto field, const auto& member) { this->field(field, member); });
    return check_;
  }

 private:
  [[nodiscard]] bool ok() const noexcept { return check_.status == RecordCheck::Status::Ok; }
  // Whether `count` more bytes are there; the record is short if not.
  bool has(std::size_t count) noexcept {
    if (size_ - check_.end >= count) return true;
    check_.status = RecordCheck::Status::Short;
    return false;
  }
  void skip(std::size_t count) noexcept {
    if (has(count)) check_.end += count;
  }
  // A byte below `count`.
  void below(FieldType type, unsigned count) noexcept {
    if (!has(1)) return;
    const std::uint8_t value = data_[check_.end];
    if (value >= count) {
      check_.status = RecordCheck::Status::OutOfRange;
      check_.field = type;
      check_.value = value;
      return;
    }
    ++check_.end;
  }
  // text := u32 length, bytes
  void text() noexcept {
    if (!has(4)) return;
    const std::uint8_t* at = data_ + check_.end;
    const std::uint32_t length = std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 |
                                 std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
    check_.end += 4;
    skip(length);
  }

  template <FieldType Type, class Value>
  void field(Field<Type>, const Value& value) noexcept {
    if (!ok()) return;
    if constexpr (Type == FieldType::TEXT) {
      text();
    } else if constexpr (Type == FieldType::NAME) {
      if (has(1)) skip(data_[check_.end++]);
    } else if constexpr (Type == FieldType::LITERAL) {
      below(Type, KAIRON_MACROS_LITERAL_KIND_COUNT);
      if (!ok()) return;
      const int width = integer_width(static_cast<LiteralKind>(data_[check_.end - 1]));
      if (width > 0) return skip(static_cast<std::size_t>(width));
      text();
    } else if constexpr (Type == FieldType::FAILURE || Type == FieldType::DESCRIPTION_PLACE) {
      value.each_field([&](auto field, const auto& member) { this->field(field, member); });
    } else if constexpr (Type == FieldType::DELIMITER) {
      below(Type, KAIRON_MACROS_DELIMITER_COUNT);
    } else if constexpr (Type == FieldType::SPACING) {
      below(Type, KAIRON_MACROS_SPACING_COUNT);
    } else if constexpr (Type == FieldType::ERROR) {
      below(Type, KAIRON_MACROS_ERROR_KIND_COUNT);
    } else {
      skip(fixed_width(Type));
    }
  }

  const std::uint8_t* data_;
  std::size_t size_;
  RecordCheck check_;
};

// The struct of a record's fields, as a value.
template <class Fields>
struct RecordType {
  using type = Fields;
};
struct NoRecord {};

// `visit(RecordType<...>{})` for the record whose tag is `tag`, or
// `visit(NoRecord{})` for a tag that is none.
template <class Visit>
decltype(auto) with_record_of_tag(std::uint8_t tag, Visit&& visit) {
  switch (tag) {
#define KAIRON_MACROS_RECORD_OF_TAG(name, cpp_name, tag, since, role) \
  case tag: return visit(RecordType<cpp_name##Record<>>{});
    KAIRON_MACROS_WIRE_EACH_RECORD(KAIRON_MACROS_RECORD_OF_TAG)
#undef KAIRON_MACROS_RECORD_OF_TAG
    default: return visit(NoRecord{});
  }
}

RecordCheck unknown_tag(std::size_t at) noexcept {
  RecordCheck unknown;
  unknown.status = RecordCheck::Status::UnknownTag;
  unknown.end = at;
  return unknown;
}

}  // namespace

RecordCheck check_record(StringView bytes, std::size_t at) noexcept {
  return with_record_of_tag(static_cast<std::uint8_t>(bytes[at]), [&](auto type) {
    if constexpr (requires { typename decltype(type)::type; }) {
      return FieldChecker(bytes, at + 1).fields<typename decltype(type)::type>();
    } else {
      return unknown_tag(at);
    }
  });
}

namespace {

// The tree record read into a `Record`.
struct TreeRecord {
  Record& record;
  std::size_t& depth;

  void operator()(const CloseRecord<>&) {
    if (depth == 0) malformed();
    --depth;
    record.kind = Record::Kind::Close;
  }
  void operator()(const OpenRecord<>& open) { opens(open.delimiter, Span::host_default(), {}); }
  void operator()(const OpenSpannedRecord<>& open) {
    opens(open.delimiter, open.span, open.host_text);
  }
  void operator()(const IdentMixedRecord<>& ident) {
    ident_is(ident.name, Span::mixed_site());
  }
  void operator()(const IdentSpannedRecord<>& ident) { ident_is(ident.name, ident.span); }
  void operator()(const PunctAloneRecord<>& punct) {
    punct_is(punct.ch, Spacing::Alone, Span::host_default());
  }
  void operator()(const PunctJointRecord<>& punct) {
    punct_is(punct.ch, Spacing::Joint, Span::host_default());
  }
  void operator()(const PunctSpannedRecord<>& punct) {
    punct_is(punct.ch, punct.spacing, punct.span);
  }
  void operator()(const LiteralRecord<>& literal) {
    literal_is(literal.literal, Span::host_default());
  }
  void operator()(const LiteralSpannedRecord<>& literal) {
    literal_is(literal.literal, literal.span);
  }
  void opens(Delimiter delimiter, Span span, StringView host_text) {
    if (++depth > kMaxDepth) malformed();
    record.kind = Record::Kind::Open;
    record.delimiter = delimiter;
    record.span = span;
    record.text = host_text;
  }
  void ident_is(StringView name, Span span) {
    record.kind = Record::Kind::Ident;
    record.span = span;
    record.text = name;
  }
  void punct_is(char ch, Spacing spacing, Span span) {
    record.kind = Record::Kind::Punct;
    record.ch = ch;
    record.spacing = spacing;
    record.span = span;
  }
  void literal_is(const LiteralValue<StringView>& literal, Span span) {
    record.kind = Record::Kind::Literal;
    record.literal_kind = literal.kind;
    record.bits = literal.bits;
    record.text = literal.text;
    record.span = span;
  }
};

}  // namespace

bool RecordReader::next(Record& record) {
  while (position_ < bytes_.size()) {
    const std::size_t at = position_;
    const bool tree = with_record_of_tag(static_cast<std::uint8_t>(bytes_[at]), [&](auto type) {
      if constexpr (requires { typename decltype(type)::type; }) {
        using Fields = typename decltype(type)::type;
        const RecordCheck check = FieldChecker(bytes_, at + 1).fields<Fields>();
        if (!check) malformed();
        position_ = check.end;
        // A placement and a failure's account are for the host; the trees
        // are the same without them.
        if constexpr (Fields::kIsNote) {
          return false;
        } else {
          TreeRecord{record, depth_}(FieldReader(bytes_.data() + at + 1).record<Fields>());
          return true;
        }
      } else {
        malformed();
        return false;
      }
    });
    if (tree) return true;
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

TokenStream read_in_place(StringView bytes) {
  return TokenStream::lent(bytes, checked_tree_count(bytes));
}

}  // namespace kairon_macros::wire
