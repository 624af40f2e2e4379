//===- diagnostic_json.cpp - Errors as lines of rustc's JSON --------------===//
//
// One diagnostic a line, in the format of rustc's `--error-format=json`:
// its message, code, level and primary span (the span's lines with their
// highlighted columns, however long), each note and help a child, a
// help's fixes the spans of its child with their `suggested_replacement`
// and `suggestion_applicability`, and the text the other layout renders.
//
//===----------------------------------------------------------------------===//
#include <algorithm>
#include <ostream>
#include <sstream>

#include "diagnostic.hpp"
#include "display_width.hpp"
#include "lex_error.hpp"
#include "source_file.hpp"
#include "unicode.hpp"

namespace kairon_expand {

namespace {

void json_string(std::ostream& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out << '"';
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const DisplayChar c = display_char(text, i);
    if (byte >= 0x80) {
      // JSON is UTF-8: bytes that are not stand for U+FFFD, as Rust's lossy
      // reading has them.
      const kairon_text_host::CodePoint point = kairon_text_host::decode_utf8(text, i);
      out << (point.length == 0 ? std::string_view("\xEF\xBF\xBD") : text.substr(i, c.length));
    } else if (byte == '"' || byte == '\\') {
      out << '\\' << text[i];
    } else if (byte == '\n') {
      out << "\\n";
    } else if (byte == '\t') {
      out << "\\t";
    } else if (byte == '\r') {
      out << "\\r";
    } else if (byte == '\b') {
      out << "\\b";
    } else if (byte == '\f') {
      out << "\\f";
    } else if (byte < 0x20) {  // DEL as it is, as rustc's JSON writes it
      out << "\\u00" << kHex[byte >> 4] << kHex[byte & 0xF];
    } else {
      out << text[i];
    }
    i += c.length;
  }
  out << '"';
}

[[nodiscard]] std::string_view applicability_name(Applicability applicability) {
  switch (applicability) {
    case Applicability::MachineApplicable: return "MachineApplicable";
    case Applicability::MaybeIncorrect: return "MaybeIncorrect";
    case Applicability::HasPlaceholders: return "HasPlaceholders";
    case Applicability::Unspecified: return "Unspecified";
  }
  return "Unspecified";
}

void json_span(std::ostream& out, const SourceFile& file, TextRange range,
               const Suggestion* fix = nullptr, std::string_view label = {}) {
  const LineColumn start = file.line_column(range.begin);
  const LineColumn end = file.line_column(std::max(range.begin, range.end));
  out << "{\"file_name\":";
  json_string(out, file.name());
  out << ",\"byte_start\":" << range.begin << ",\"byte_end\":" << std::max(range.begin, range.end)
      << ",\"line_start\":" << start.line << ",\"line_end\":" << end.line
      << ",\"column_start\":" << start.column << ",\"column_end\":" << end.column
      << ",\"is_primary\":true,\"text\":[";
  // The lines of the span with their highlighted columns, as rustc's
  // `text`, however long.
  for (std::size_t line = start.line; line <= end.line; ++line) {
    const std::string_view text = file.line(line);
    if (line != start.line) out << ',';
    out << "{\"text\":";
    json_string(out, text);
    out << ",\"highlight_start\":" << (line == start.line ? start.column : 1)
        << ",\"highlight_end\":"
        << (line == end.line ? end.column : file.index(line).total().chars + 1) << '}';
  }
  out << "],\"label\":";
  if (label.empty()) {
    out << "null";
  } else {
    json_string(out, label);
  }
  out << ",\"suggested_replacement\":";
  if (fix == nullptr) {
    out << "null,\"suggestion_applicability\":null";
  } else {
    json_string(out, fix->replacement);
    out << ",\"suggestion_applicability\":\"" << applicability_name(fix->applicability) << '"';
  }
  out << ",\"expansion\":null}";
}

}  // namespace

void render_json(std::ostream& out, const SourceFile& file, const Diagnostic& diagnostic,
                 MessageFormat rendered_format) {
  out << "{\"$message_type\":\"diagnostic\",\"message\":";
  json_string(out, diagnostic.message);
  out << ",\"code\":";
  if (diagnostic.code.empty()) {
    out << "null";
  } else {
    out << "{\"code\":";
    json_string(out, diagnostic.code);
    out << ",\"explanation\":";
    if (const auto explanation = code_explanation(diagnostic.code)) {
      json_string(out, *explanation);
    } else {
      out << "null";
    }
    out << '}';
  }
  out << ",\"level\":\"" << level_name(diagnostic.level) << "\",\"spans\":[";
  json_span(out, file, diagnostic.range, nullptr, diagnostic.label);
  out << "],\"children\":[";
  // The fixes last, as rustc lists its suggestions after the other children.
  bool first = true;
  for (const bool fixes : {false, true}) {
    for (const SubDiagnostic& child : diagnostic.children) {
      if (child.suggestions.empty() == fixes) continue;
      if (!first) out << ',';
      first = false;
      out << "{\"message\":";
      json_string(out, child.message);
      out << ",\"code\":null,\"level\":\"" << level_name(child.level) << "\",\"spans\":[";
      if (!child.suggestions.empty()) {
        // Fixes to choose from are spans of one child, as rustc lists them.
        for (const Suggestion& fix : child.suggestions) {
          if (&fix != &child.suggestions.front()) out << ',';
          json_span(out, file, fix.range, &fix);
        }
      } else if (child.range) {
        json_span(out, file, *child.range);
      }
      out << "],\"children\":[],\"rendered\":null}";
    }
  }
  std::ostringstream rendered;
  if (rendered_format == MessageFormat::Short) {
    render_short(rendered, file, diagnostic);
  } else {
    render_human(rendered, file, diagnostic);
  }
  out << "],\"rendered\":";
  json_string(out, rendered.str());
  out << "}\n";
}

void render_json_message(std::ostream& out, std::string_view message, std::string_view rendered) {
  out << "{\"$message_type\":\"diagnostic\",\"message\":";
  json_string(out, message);
  out << ",\"code\":null,\"level\":\"error\",\"spans\":[],\"children\":[],\"rendered\":";
  json_string(out, rendered);
  out << "}\n";
}

}  // namespace kairon_expand
