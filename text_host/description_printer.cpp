//===- description_printer.cpp - Format items as description text ---------===//
//
// One writer per language version, one function per form of the language:
//
//   description := item*
//   item        := literal | component | optional | first
//   component   := '[' name (' ' key ':' value)* ']'
//   optional    := '[optional ' nested ']'
//   first       := '[first ' nested* ']'
//   nested      := '[' item* ']'
//
// Components are written from the vocabulary table the compiler validates
// with: each key whose value is not its default, as its word.
//
//===----------------------------------------------------------------------===//
#include "description_printer.hpp"

#include <cstddef>
#include <string_view>

#include "core_extra/format_description/vocabulary_queries.hpp"
#include "format_description/item_model/component.hpp"
#include "format_description/vocabulary.hpp"

namespace kairon_text_host {

namespace {

namespace vocabulary = kairon_macros::format_description::vocabulary;
using kairon_macros::format_description::item_model::component::Component;

// component := '[' name (' ' key ':' value)* ']'
void write_component(const Component& component, std::string& out) {
  out += '[';
  out += component.row().name;
  const auto keys = component.row().keys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::string word;
    if (keys[i].is_count()) {
      word = std::to_string(component.count().get());
    } else if (component.value(i) != keys[i].default_value) {
      const vocabulary::ValueWord* value = vocabulary::word_of(*keys[i].values, component.value(i));
      word = value != nullptr ? value->word : "?";
    }
    if (word.empty()) continue;
    out += ' ';
    out += keys[i].key;
    out += ':';
    out += word;
  }
  out += ']';
}

//===----------------------------------------------------------------------===//
// Structure
//===----------------------------------------------------------------------===//

// Where an item stands: at the top level or inside a nested description.
enum class Place { TopLevel, Nested };

class Writer {
 public:
  explicit Writer(FormatDescriptionVersion version)
      : v1_(version == FormatDescriptionVersion::V1) {}

  // description := item*
  [[nodiscard]] std::string description(const kairon_macros::Vec<OwnedFormatItem>& items) {
    for (const OwnedFormatItem& item : items) this->item(item, Place::TopLevel);
    return std::move(out_);
  }

 private:
  // item := literal | component | optional | first
  void item(const OwnedFormatItem& item, Place place) {
    if (const auto* l = item.as_literal()) {
      literal(l->bytes(), place);
    } else if (const auto* c = item.as_component()) {
      write_component(*c, out_);
    } else if (const auto* compound = item.as_compound()) {
      for (const OwnedFormatItem& inner : compound->items) this->item(inner, place);
    } else if (const auto* o = item.as_optional()) {
      out_ += "[optional ";
      if (o->item) nested(*o->item);
      out_ += ']';
    } else if (const auto* f = item.as_first()) {
      out_ += "[first ";
      for (const OwnedFormatItem& alternative : f->items) nested(alternative);
      out_ += ']';
    }
  }

  // nested := '[' item* ']'; a compound is the list of its items, any other
  // item a list of one.
  void nested(const OwnedFormatItem& content) {
    out_ += '[';
    if (const auto* compound = content.as_compound()) {
      for (const OwnedFormatItem& inner : compound->items) item(inner, Place::Nested);
    } else {
      item(content, Place::Nested);
    }
    out_ += ']';
  }

  // literal: the bytes, escaped where the lexer would otherwise take them
  // for brackets or an escape. Version 2 escapes with a backslash, a lone
  // `]` too, so that it stays a text of its own next to another literal;
  // version 1 doubles an opening bracket (inside brackets it has no text
  // without one, and no closing one).
  void literal(std::string_view bytes, Place place) {
    const bool lone_bracket = bytes == "]";
    for (const char byte : bytes) {
      if (v1_) {
        if (byte == '[') out_ += '[';
      } else {
        const bool escape = byte == '[' || byte == '\\' ||
                            (byte == ']' && (place == Place::Nested || lone_bracket));
        if (escape) out_ += '\\';
      }
      out_ += byte;
    }
  }

  bool v1_;
  std::string out_;
};

}  // namespace

template <FormatDescriptionVersion V>
std::string print_description(const kairon_macros::Vec<OwnedFormatItem>& items) {
  return Writer(V).description(items);
}

template std::string print_description<FormatDescriptionVersion::V1>(
    const kairon_macros::Vec<OwnedFormatItem>&);
template std::string print_description<FormatDescriptionVersion::V2>(
    const kairon_macros::Vec<OwnedFormatItem>&);

std::string print_description(FormatDescriptionVersion version,
                              const kairon_macros::Vec<OwnedFormatItem>& items) {
  return Writer(version).description(items);
}

}  // namespace kairon_text_host
