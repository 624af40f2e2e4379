//===- value_error.cpp - Where a value is wrong, and what is right --------===//
//
// A value macro reports a failure on tokens: one the grammar has no place
// for, a component that does not parse or lies out of range, an input that
// ends too soon. Here the input's tokens are read again by the shape of the
// grammar alone (which token is the year, the `W` of a week date, the hour,
// an offset's sign; no value is checked), up to the first token that fits
// nowhere, and a failure on a token so placed gets the help its pitfall
// calls for:
//
//   offset!(5)                   an offset's sign: `+5` or `-5`
//   offset!(Utc), time!(2 Am)    a keyword in another case
//   date!(2024-W11-5)            `W 11`: the compiler reads `W11` as one word
//   time!(2pm)                   `2 pm`: it reads `2pm` as a number and a suffix
//   datetime!(2024-01-01T00:00)  a space for the `T`
//   date!(2023-02-29)            the month's length that year, leap or not
//
// What the failure says is read from its kind and spans, never from its
// message; the texts, and how sure each fix is, are rows of help_texts.hpp.
//
//===----------------------------------------------------------------------===//
#include <array>

#include "adt/ascii.hpp"
#include "calendar/util.hpp"
#include "diagnostic.hpp"
#include "help.hpp"
#include "help_texts.hpp"
#include "lexer.hpp"
#include "source_file.hpp"

namespace kairon_expand {

namespace {

using kairon_macros::eq_ignore_ascii_case;
using kairon_macros::Macro;
using kairon_text_host::ErrorKind;
using kairon_text_host::Failure;
using kairon_text_host::Lexer;
using kairon_text_host::Token;
using kairon_text_host::TokenKind;

// What a token stands for in the grammar.
enum class Role : std::uint8_t {
  Sign,
  Year,
  Dash,
  WeekMarker,
  Week,
  Weekday,
  MonthOrOrdinal,
  Month,
  Day,
  Ordinal,
  Hour,
  Colon,
  Minute,
  Second,
  Period,
  OffsetSign,
  OffsetHour,
  OffsetMinute,
  OffsetSecond,
  Utc,
};

// What the grammar would have taken where the reading stopped.
struct Wanted {
  bool week_marker = false;
  bool colon = false;
  bool period = false;
  bool offset = false;
  // The component a number would have been.
  std::optional<Role> number;
};

// The most tokens a value's input holds, and one after them: a reading
// never looks further.
constexpr std::size_t kMostTokens = 20;

// The input's tokens, each given its role by the grammar of `which`, up to
// the first that fits nowhere.
class Reading {
 public:
  Reading(Macro which, std::string_view source, TextRange input) : source_(source) {
    Lexer lexer(source, input.begin, input.end);
    while (read_ < kMostTokens) {
      const Token token = lexer.next();
      if (token.kind == TokenKind::End) {
        ended_ = true;
        break;
      }
      if (token.kind == TokenKind::Error) break;
      tokens_[read_++] = token;
    }
    switch (which) {
      case Macro::Date: static_cast<void>(date()); break;
      case Macro::Time: static_cast<void>(time()); break;
      case Macro::Offset: static_cast<void>(offset()); break;
      case Macro::Datetime:
        static_cast<void>(date() && time() && (next() == nullptr || offset()));
        break;
      case Macro::FormatDescription: break;
    }
  }

  // The tokens placed, in order, and their roles.
  [[nodiscard]] std::size_t placed() const { return placed_; }
  [[nodiscard]] const Token& token(std::size_t i) const { return tokens_[i]; }
  [[nodiscard]] Role role(std::size_t i) const { return roles_[i]; }
  [[nodiscard]] std::string_view text(const Token& token) const {
    return source_.substr(token.begin, token.end - token.begin);
  }
  // The first token that fits nowhere, if any; whether the input ended
  // there instead; what would have fitted.
  [[nodiscard]] const Token* next() const { return placed_ < read_ ? &tokens_[placed_] : nullptr; }
  [[nodiscard]] bool ended_there() const { return ended_ && next() == nullptr; }
  [[nodiscard]] const Wanted& wanted() const { return wanted_; }

  // The placed token that starts at `begin`.
  [[nodiscard]] std::optional<std::size_t> placed_at(std::uint32_t begin) const {
    for (std::size_t i = 0; i < placed_; ++i) {
      if (tokens_[i].begin == begin) return i;
    }
    return std::nullopt;
  }

 private:
  void place(Role role) {
    roles_[placed_++] = role;  // only a token read is placed
    wanted_ = {};
  }
  [[nodiscard]] bool number(Role role) {
    const Token* token = next();
    if (token == nullptr || token->kind != TokenKind::Literal) {
      wanted_.number = role;
      return false;
    }
    place(role);
    return true;
  }
  [[nodiscard]] bool punct(char ch, Role role) {
    const Token* token = next();
    if (token == nullptr || token->kind != TokenKind::Punct || token->ch != ch) return false;
    place(role);
    return true;
  }
  [[nodiscard]] bool word(std::initializer_list<std::string_view> words, Role role) {
    const Token* token = next();
    if (token == nullptr || token->kind != TokenKind::Ident) return false;
    for (const std::string_view each : words) {
      if (text(*token) != each) continue;
      place(role);
      return true;
    }
    return false;
  }

  // date := sign? year '-' ( 'W' week '-' weekday | month '-' day | ordinal )
  [[nodiscard]] bool date() {
    if (!punct('-', Role::Sign)) static_cast<void>(punct('+', Role::Sign));
    if (!number(Role::Year) || !punct('-', Role::Dash)) return false;
    if (word({"W"}, Role::WeekMarker)) {
      return number(Role::Week) && punct('-', Role::Dash) && number(Role::Weekday);
    }
    wanted_.week_marker = true;
    if (!number(Role::MonthOrOrdinal)) return false;
    if (punct('-', Role::Dash)) {
      roles_[placed_ - 2] = Role::Month;
      return number(Role::Day);
    }
    roles_[placed_ - 1] = Role::Ordinal;
    return true;
  }

  // period := 'am' | 'AM' | 'pm' | 'PM'
  [[nodiscard]] bool period() {
    if (word({"am", "AM", "pm", "PM"}, Role::Period)) return true;
    wanted_.period = true;
    return false;
  }

  // time := hour period | hour ':' minute ( ':' second )? period?
  [[nodiscard]] bool time() {
    if (!number(Role::Hour)) return false;
    if (period()) return true;
    if (!punct(':', Role::Colon)) {
      wanted_.colon = true;
      return false;
    }
    if (!number(Role::Minute)) return false;
    if (punct(':', Role::Colon)) {
      if (!number(Role::Second)) return false;
    } else {
      wanted_.colon = true;
    }
    static_cast<void>(period());
    return true;
  }

  // offset := 'utc' | 'UTC' | sign hours ( ':' minutes ( ':' seconds )? )?
  [[nodiscard]] bool offset() {
    if (word({"utc", "UTC"}, Role::Utc)) return true;
    if (!punct('+', Role::OffsetSign) && !punct('-', Role::OffsetSign)) {
      wanted_.offset = true;
      return false;
    }
    if (!number(Role::OffsetHour)) return false;
    if (!punct(':', Role::Colon)) return true;
    if (!number(Role::OffsetMinute)) return false;
    if (!punct(':', Role::Colon)) return true;
    return number(Role::OffsetSecond);
  }

  std::string_view source_;
  std::array<Token, kMostTokens> tokens_{};
  std::size_t read_ = 0;
  std::array<Role, kMostTokens> roles_{};
  std::size_t placed_ = 0;
  Wanted wanted_;
  bool ended_ = false;
};

[[nodiscard]] bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal integer as the macros read one: digits and underscores, a
// digit first, no suffix.
[[nodiscard]] bool is_plain_integer(std::string_view text) {
  if (text.empty() || !is_digit(text[0])) return false;
  for (const char c : text) {
    if (!is_digit(c) && c != '_') return false;
  }
  return true;
}

// Its value, when it is one below ten digits.
[[nodiscard]] std::optional<std::int64_t> plain_value(std::string_view text) {
  if (!is_plain_integer(text)) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c == '_') continue;
    if (value > 99'999'999) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// `word` (lower-case) written as `text` begins: upper-case after an
// upper-case first letter, else lower-case.
[[nodiscard]] std::string cased_as(std::string_view text, std::string_view word) {
  std::string cased(word);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
    for (char& c : cased) c = static_cast<char>(c - 32);
  }
  return cased;
}

// A period in another case (`Am`, `pM`), as the grammar spells it.
[[nodiscard]] std::optional<std::string> period_spelled(std::string_view text) {
  if (text == "am" || text == "AM" || text == "pm" || text == "PM") return std::string(text);
  if (eq_ignore_ascii_case(text, "am")) return cased_as(text, "am");
  if (eq_ignore_ascii_case(text, "pm")) return cased_as(text, "pm");
  return std::nullopt;
}

[[nodiscard]] TextRange part(const Token& token, std::size_t from, std::size_t to) {
  return text_range(token.begin + from, token.begin + to);
}

// The token's place in a time: hour, minute, second.
[[nodiscard]] bool in_time(Role role) {
  return role == Role::Hour || role == Role::Minute || role == Role::Second;
}
// The last number of a date, which a time follows.
[[nodiscard]] bool ends_date(Role role) {
  return role == Role::Day || role == Role::Weekday || role == Role::Ordinal;
}

// The signed year of the reading's date, when it is written plainly.
[[nodiscard]] std::optional<std::int32_t> year_of(const Reading& reading) {
  for (std::size_t i = 0; i < reading.placed(); ++i) {
    if (reading.role(i) != Role::Year) continue;
    const auto value = plain_value(reading.text(reading.token(i)));
    if (!value) return std::nullopt;
    const bool negative =
        i > 0 && reading.role(i - 1) == Role::Sign && reading.text(reading.token(i - 1)) == "-";
    return static_cast<std::int32_t>(negative ? -*value : *value);
  }
  return std::nullopt;
}

[[nodiscard]] std::optional<std::int64_t> value_of(const Reading& reading, Role role) {
  for (std::size_t i = 0; i < reading.placed(); ++i) {
    if (reading.role(i) == role) return plain_value(reading.text(reading.token(i)));
  }
  return std::nullopt;
}

// A token that fits nowhere.
void unexpected_token_help(Macro which, const Reading& reading, std::vector<SubDiagnostic>& help) {
  const Token& token = *reading.next();
  const std::string_view text = reading.text(token);
  const Wanted& wanted = reading.wanted();
  const TextRange whole = part(token, 0, text.size());
  if (token.kind == TokenKind::Literal) {
    if (wanted.offset && is_plain_integer(text)) {
      const TextRange before = part(token, 0, 0);
      help.push_back(hint(Hint::OffsetSign, {}, std::nullopt, {{before, "+"}, {before, "-"}}));
    }
    return;
  }
  if (token.kind != TokenKind::Ident) return;
  if (wanted.offset && eq_ignore_ascii_case(text, "utc")) {
    help.push_back(hint(Hint::UtcCase, {}, std::nullopt, {{whole, cased_as(text, "utc")}}));
  }
  if (wanted.period) {
    if (auto period = period_spelled(text)) {
      help.push_back(hint(Hint::PeriodCase, {}, std::nullopt, {{whole, std::move(*period)}}));
    }
  }
  if (wanted.week_marker && (text[0] == 'W' || text[0] == 'w')) {
    const std::string_view week = text.substr(1);
    if (week.empty()) {
      help.push_back(hint(Hint::WeekLetter, {}, std::nullopt, {{whole, "W"}}));
    } else if (is_plain_integer(week)) {
      help.push_back(hint(Hint::WeekApart, {{"token", text}}, std::nullopt,
                          {{whole, "W " + std::string(week)}}));
    }
  }
  if (which == Macro::Datetime && wanted.number == Role::Hour &&
      (text[0] == 'T' || text[0] == 't') && is_plain_integer(text.substr(1))) {
    help.push_back(hint(Hint::DateTimeWithoutT, {}, std::nullopt, {{part(token, 0, 1), ""}}));
  }
}

// A component that does not parse, or lies out of range.
void invalid_component_help(Macro which, const Reading& reading, std::size_t at,
                            std::optional<TextRange> end, std::vector<SubDiagnostic>& help) {
  const Token& token = reading.token(at);
  const std::string_view text = reading.text(token);
  const Role role = reading.role(at);
  const std::optional<std::int64_t> value = plain_value(text);

  if (!value && token.kind == TokenKind::Literal) {
    // A number with a suffix: a period, or a `T` and the hour, glued to it.
    std::size_t letter = 0;
    while (letter < text.size() && (is_digit(text[letter]) || text[letter] == '_' ||
                                    (role == Role::Second && text[letter] == '.'))) {
      ++letter;
    }
    const std::string_view number = text.substr(0, letter);
    const std::string_view suffix = text.substr(letter);
    if (number.empty() || suffix.empty() || !is_digit(number[0]) || number.back() == '.') return;
    if (in_time(role)) {
      if (auto period = period_spelled(suffix)) {
        help.push_back(hint(Hint::PeriodApart, {{"token", text}, {"suffix", suffix}}, std::nullopt,
                            {{part(token, letter, text.size()), ' ' + std::move(*period)}}));
      }
    } else if (which == Macro::Datetime && ends_date(role) &&
               (suffix[0] == 'T' || suffix[0] == 't') && is_plain_integer(suffix.substr(1))) {
      help.push_back(hint(Hint::DateTimeApart, {{"token", text}}, std::nullopt,
                          {{part(token, letter, letter + 1), " "}}));
    }
    return;
  }
  const std::optional<std::int32_t> year = year_of(reading);
  // The `W` and the week: a week the year does not have.
  if (role == Role::WeekMarker && at + 1 < reading.placed() && end &&
      end->begin == reading.token(at + 1).begin) {
    const auto week = plain_value(reading.text(reading.token(at + 1)));
    if (!year || !week || *week <= kairon_calendar::weeks_in_year(*year)) return;
    help.push_back(
        hint(Hint::YearWeeks, {{"year", std::to_string(*year)},
                               {"weeks", std::to_string(kairon_calendar::weeks_in_year(*year))}}));
    return;
  }
  if (!value) return;
  switch (role) {
    case Role::Day: {
      const auto month = value_of(reading, Role::Month);
      if (!year || !month || *month < 1 || *month > 12) return;
      const auto days =
          kairon_calendar::days_in_year_month(*year, static_cast<std::uint8_t>(*month));
      if (*value <= days) return;
      const std::string year_text = std::to_string(*year);
      if (*month == 2) {
        help.push_back(
            hint(kairon_calendar::is_leap_year(*year) ? Hint::FebruaryLeap : Hint::FebruaryCommon,
                 {{"year", year_text}}));
      } else {
        help.push_back(hint(Hint::MonthDays, {{"month", kMonthNames[*month - 1]},
                                              {"year", year_text},
                                              {"days", std::to_string(days)}}));
      }
      return;
    }
    case Role::Ordinal:
      if (!year || *value <= kairon_calendar::days_in_year(*year)) return;
      help.push_back(hint(kairon_calendar::is_leap_year(*year) ? Hint::YearLeap : Hint::YearCommon,
                          {{"year", std::to_string(*year)}}));
      return;
    case Role::Weekday:
      if (*value == 0 || *value > 7) help.push_back(hint(Hint::Weekday));
      return;
    case Role::Hour: {
      // With a period after it: hour 0, or an afternoon hour past 12.
      std::optional<std::size_t> period;
      for (std::size_t i = at + 1; i < reading.placed() && !period; ++i) {
        const Role next = reading.role(i);
        if (next == Role::Period) period = i;
        if (next != Role::Colon && next != Role::Minute && next != Role::Second) break;
      }
      if (!period) return;
      const std::string_view period_text = reading.text(reading.token(*period));
      if (*value == 0) {
        help.push_back(
            hint(Hint::MidnightNoon, {}, std::nullopt, {{part(token, 0, text.size()), "12"}}));
      } else if (*value > 12 && *value < 24 && eq_ignore_ascii_case(period_text, "pm")) {
        // Without the period an hour alone takes its minutes.
        const Token& before = reading.token(*period - 1);
        help.push_back(hint(Hint::PastDayWithPeriod, {{"period", period_text}}, std::nullopt,
                            {{text_range(before.end, reading.token(*period).end),
                              *period == at + 1 ? ":00" : ""}}));
      }
      return;
    }
    default: return;
  }
}

// The input ended before the value was whole.
void input_ended_help(const Reading& reading, std::vector<SubDiagnostic>& help) {
  if (!reading.ended_there() || reading.placed() == 0) return;
  const std::size_t last = reading.placed() - 1;
  const Wanted& wanted = reading.wanted();
  if (reading.role(last) == Role::Hour && wanted.colon && wanted.period) {
    help.push_back(hint(Hint::HourAlone, {{"hour", reading.text(reading.token(last))}}));
  } else if (ends_date(reading.role(last)) && wanted.number == Role::Hour) {
    help.push_back(hint(Hint::DateAlone));
  }
}

}  // namespace

std::vector<SubDiagnostic> value_help(Macro which, const Failure& failure,
                                      const kairon_text_host::SourceMap& map,
                                      std::string_view source, TextRange input) {
  std::vector<SubDiagnostic> help;
  if (which == Macro::FormatDescription || input.end > source.size()) return help;
  const Reading reading(which, source, input);
  const std::optional<TextRange> start = map.bytes(failure.start);
  switch (failure.error) {
    case ErrorKind::TokenUnexpected:
      if (start && reading.next() != nullptr && reading.next()->begin == start->begin) {
        unexpected_token_help(which, reading, help);
      }
      break;
    case ErrorKind::ComponentInvalid:
      if (start) {
        if (const auto at = reading.placed_at(start->begin)) {
          invalid_component_help(which, reading, *at, map.bytes(failure.end), help);
        }
      }
      break;
    case ErrorKind::InputEnded: input_ended_help(reading, help); break;
    default: break;
  }
  return help;
}

}  // namespace kairon_expand
