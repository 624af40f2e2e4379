//===- fixed_cfg.cpp - Attributes false in every build --------------------===//
//
// A recursive descent over the attribute's tokens, one function per rule,
// the rule written above it. Text that is none of these rules (a typo, a
// path) gives no fixed value: the code under it is checked.
//
//===----------------------------------------------------------------------===//
#include "fixed_cfg.hpp"

#include <cstdint>

#include "lexer.hpp"

namespace kairon_expand {

namespace {

using kairon_text_host::Lexer;
using kairon_text_host::Token;
using kairon_text_host::TokenKind;

// A predicate's value: the same in every build, or depending on it.
enum class Value : std::uint8_t { False, True, Varies };

// Predicates nested deeper than this are taken to vary.
constexpr int kDeepest = 64;

class Attribute {
 public:
  Attribute(std::string_view source, std::size_t begin, std::size_t end)
      : lexer_(source, begin, end), token_(lexer_.next()) {}

  // attribute := ( 'cfg' '(' predicate ')' | 'cfg_attr' '(' predicate ( ',' attribute )* ','? ')' )
  // END
  [[nodiscard]] bool configures_out() { return attribute(0) && token_.kind == TokenKind::End; }

 private:
  [[nodiscard]] bool is_punct(char ch) const {
    return token_.kind == TokenKind::Punct && token_.ch == ch;
  }
  [[nodiscard]] bool is_ident(std::string_view word) const {
    return token_.kind == TokenKind::Ident && lexer_.text(token_) == word;
  }
  [[nodiscard]] bool eat_open() { return eat(token_.kind == TokenKind::Open && token_.ch == '('); }
  [[nodiscard]] bool eat_close() {
    return eat(token_.kind == TokenKind::Close && token_.ch == ')');
  }
  [[nodiscard]] bool at_close() const {
    return token_.kind == TokenKind::Close && token_.ch == ')';
  }
  [[nodiscard]] bool eat(bool here) {
    if (here) token_ = lexer_.next();
    return here;
  }

  // Whether the attribute removes its item; false where it does not or
  // is none of the rules.
  [[nodiscard]] bool attribute(int depth) {
    if (depth > kDeepest) return false;
    if (eat(is_ident("cfg"))) {
      if (!eat_open()) return false;
      const Value value = predicate(depth + 1);
      return eat_close() && value == Value::False;
    }
    if (!eat(is_ident("cfg_attr")) || !eat_open()) return false;
    const Value condition = predicate(depth + 1);
    bool out = false;
    while (eat(is_punct(','))) {
      if (at_close()) break;
      if (is_ident("cfg") || is_ident("cfg_attr")) {
        out = attribute(depth + 1) || out;
      } else if (!skip_attribute()) {
        return false;
      }
    }
    return eat_close() && condition == Value::True && out;
  }

  // Another attribute inside `cfg_attr`: its tokens up to the next `,` or
  // the closing `)`, a group as one.
  [[nodiscard]] bool skip_attribute() {
    std::size_t depth = 0;
    while (token_.kind != TokenKind::End && token_.kind != TokenKind::Error) {
      if (depth == 0 && (is_punct(',') || at_close())) return true;
      if (token_.kind == TokenKind::Open) ++depth;
      if (token_.kind == TokenKind::Close) --depth;
      token_ = lexer_.next();
    }
    return false;
  }

  // predicate := 'any' '(' list ')' | 'all' '(' list ')' | 'not' '(' predicate ')'
  //            | 'true' | 'false' | name ( '=' literal )?
  [[nodiscard]] Value predicate(int depth) {
    if (depth > kDeepest || token_.kind != TokenKind::Ident) return Value::Varies;
    const std::string_view word = lexer_.text(token_);
    token_ = lexer_.next();
    const bool group = token_.kind == TokenKind::Open && token_.ch == '(';
    if (group && (word == "any" || word == "all")) {
      token_ = lexer_.next();
      const Value value = list(word == "any", depth + 1);
      return eat_close() ? value : Value::Varies;
    }
    if (group && word == "not") {
      token_ = lexer_.next();
      const Value value = predicate(depth + 1);
      if (!eat_close()) return Value::Varies;
      return value == Value::Varies ? value : value == Value::True ? Value::False : Value::True;
    }
    if (word == "true") return Value::True;
    if (word == "false") return Value::False;
    // A configuration option (`unix`, `feature = "x"`): set in some builds.
    if (eat(is_punct('='))) static_cast<void>(eat(token_.kind == TokenKind::Literal));
    return Value::Varies;
  }

  // list := ( predicate ( ',' predicate )* ','? )?
  // `any`: true when one is, false when every one is (none at all: false);
  // `all` the other way round.
  [[nodiscard]] Value list(bool any, int depth) {
    const Value decides = any ? Value::True : Value::False;
    const Value otherwise = any ? Value::False : Value::True;
    Value value = otherwise;
    while (!at_close()) {
      const Value each = predicate(depth);
      if (each == decides) {
        value = decides;
      } else if (each == Value::Varies && value != decides) {
        value = Value::Varies;
      }
      if (!eat(is_punct(','))) break;
    }
    return value;
  }

  Lexer lexer_;
  Token token_;
};

}  // namespace

bool configures_out(std::string_view source, std::size_t begin, std::size_t end) {
  return Attribute(source, begin, end).configures_out();
}

}  // namespace kairon_expand
