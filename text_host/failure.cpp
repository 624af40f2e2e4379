//===- failure.cpp - A macro's failure, read as the core reports it -------===//
//
// A macro that fails leads its output with a DIAGNOSTIC record
// (host/wire_format.h): what failed, the message, the spans, and for a
// format description where in the literal. Only that record is read here;
// the trees after it are what the compiler shows, and nothing about them
// is needed to tell what went wrong.
//
// A record that is there but cannot be read (cut short, or naming a kind
// of failure this reader does not know) is never taken for no failure: the
// reader says so, and whoever runs the macro reports an internal error.
//
//===----------------------------------------------------------------------===//
#include "text_host.hpp"

namespace kairon_text_host {

namespace {

// The fields of one record, read front to back; any field past the end
// makes the whole record unreadable.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

  [[nodiscard]] std::size_t size() const { return bytes_.size(); }

  [[nodiscard]] bool ok() const { return ok_; }

  std::uint8_t u8() {
    if (!has(1)) return 0;
    return static_cast<std::uint8_t>(bytes_[at_++]);
  }
  std::uint32_t u32() {
    if (!has(4)) return 0;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
      value = value << 8 | static_cast<std::uint8_t>(bytes_[at_ + static_cast<std::size_t>(i)]);
    }
    at_ += 4;
    return value;
  }
  // text := u32 length, bytes
  std::string_view text() {
    const std::uint32_t length = u32();
    if (!has(length)) return {};
    const std::string_view value = bytes_.substr(at_, length);
    at_ += length;
    return value;
  }

 private:
  bool has(std::size_t count) {
    if (ok_ && bytes_.size() - at_ >= count) return true;
    ok_ = false;
    return false;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace

kairon_macros::Expected<std::optional<Failure>, UnreadableRecord> read_failure(
    std::string_view output) {
  if (output.empty() || static_cast<std::uint8_t>(output[0]) != KAIRON_MACROS_WIRE_DIAGNOSTIC) {
    return std::optional<Failure>();
  }
  FieldReader fields(output);
  fields.u8();  // the tag
  const std::uint8_t error = fields.u8();
  Failure failure;
  failure.start = Span::from_handle(fields.u32());
  failure.end = Span::from_handle(fields.u32());
  failure.message = std::string(fields.text());
  DescriptionPlace place;
  place.literal = Span::from_handle(fields.u32());
  place.begin = fields.u32();
  place.end = fields.u32();
  place.source_begin = fields.u32();
  place.source_end = fields.u32();
  place.bytes = std::string(fields.text());
  place.component = std::string(fields.text());
  place.component_source_begin = fields.u32();
  place.component_source_end = fields.u32();
  place.key = std::string(fields.text());
  if (!fields.ok()) {
    return UnreadableRecord{"cut short after " + std::to_string(fields.size()) + " bytes"};
  }
  if (error >= KAIRON_MACROS_ERROR_KIND_COUNT) {
    return UnreadableRecord{"unknown kind of failure " + std::to_string(error)};
  }
  failure.error = static_cast<ErrorKind>(error);
  if (place.literal != Span::host_default()) failure.description = std::move(place);
  return std::optional<Failure>(std::move(failure));
}

}  // namespace kairon_text_host
