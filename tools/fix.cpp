//===- fix.cpp - check --fix: the fixes of diagnostics, applied -----------===//
//
// A fix is a range of source bytes and the text that replaces it (see
// `Suggestion`). `check --fix` applies the fixes of a file's diagnostics
// that cannot change what was meant (`MachineApplicable`; with
// `--fix-maybe-incorrect` the guesses too, never a choice between several)
// to its text, checks the new text again (one error hidden behind another
// shows only once the first is gone) until no fix is left, and writes the
// file back once, as an editor saves it (save.cpp).
//
//===----------------------------------------------------------------------===//
#include "fix.hpp"

#include <algorithm>
#include <iostream>
#include <vector>

#include "escapes.hpp"
#include "file_check.hpp"
#include "save.hpp"
#include "terminal_text.hpp"

namespace kairon_expand {

namespace {

// The fix of `help` that `which` takes, if any.
[[nodiscard]] const Suggestion* fix_taken(const SubDiagnostic& help, FixesApplied which) {
  // Several fixes are a choice, which is the user's.
  if (help.suggestions.size() != 1) return nullptr;
  const Suggestion& fix = help.suggestions.front();
  switch (fix.applicability) {
    case Applicability::MachineApplicable: return &fix;
    case Applicability::MaybeIncorrect:
      return which == FixesApplied::MaybeIncorrect ? &fix : nullptr;
    case Applicability::HasPlaceholders:
    case Applicability::Unspecified: return nullptr;
  }
  return nullptr;
}

// A fix applied: where it was in the text it was applied to (for the line
// that reports it), the text it replaced and its replacement.
struct AppliedFix {
  TextRange range;
  std::string original;
  std::string replacement;
};

// The fixes of `diagnostics` that `which` takes, applied to `text`, each
// to `applied`: the new text. Fixes that overlap one before them are left
// out.
[[nodiscard]] std::string apply_fixes(std::string_view text,
                                      const std::vector<Diagnostic>& diagnostics,
                                      FixesApplied which, std::vector<AppliedFix>& applied) {
  // In the order of where they begin, and in the diagnostics' order where
  // two begin at one place (the position in `fixes` breaks the tie).
  struct Ordered {
    const Suggestion* fix;
    std::size_t position;
  };
  std::vector<Ordered> fixes;
  for (const Diagnostic& diagnostic : diagnostics) {
    for (const SubDiagnostic& child : diagnostic.children) {
      const Suggestion* fix = fix_taken(child, which);
      if (fix != nullptr && fix->range.begin <= fix->range.end && fix->range.end <= text.size()) {
        fixes.push_back({fix, fixes.size()});
      }
    }
  }
  std::sort(fixes.begin(), fixes.end(), [](const Ordered& a, const Ordered& b) {
    if (a.fix->range.begin != b.fix->range.begin) return a.fix->range.begin < b.fix->range.begin;
    return a.position < b.position;
  });
  std::string fixed;
  std::size_t done = 0;  // text[..done) is in `fixed`
  bool any = false;
  for (const Ordered& ordered : fixes) {
    const Suggestion* fix = ordered.fix;
    // One that overlaps a fix already applied (or touches the same empty
    // place) waits for the next round, where it is worked out again.
    if (any && (fix->range.begin < done ||
                (fix->range.begin == done && fix->range.begin == fix->range.end)))
      continue;
    fixed.append(text.substr(done, fix->range.begin - done));
    fixed += fix->replacement;
    applied.push_back(
        {fix->range, std::string(text.substr(fix->range.begin, fix->range.end - fix->range.begin)),
         fix->replacement});
    done = fix->range.end;
    any = true;
  }
  fixed.append(text.substr(done));
  return fixed;
}

// The most rounds of fixes on one file: a fix can show an error that the
// one it fixed hid, which the next round may fix in turn.
constexpr int kMostFixRounds = 8;

// The text shown in a line about a fix, its control characters escaped.
[[nodiscard]] std::string shown(std::string_view text) {
  std::string out = "`";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      kairon_text_host::append_hex_escape(out, byte);
    } else {
      out += c;
    }
  }
  return out + '`';
}

}  // namespace

kairon_macros::Expected<void, std::string> fix_file(const std::string& path, const ReadFile& read,
                                                    std::string& text, FixesApplied which) {
  std::vector<std::string> lines;
  std::string fixed = text;
  for (int round = 0; round < kMostFixRounds; ++round) {
    const SourceFile file(path, fixed);
    std::vector<Diagnostic> found;
    static_cast<void>(
        check_file(file, [&](const Diagnostic& diagnostic) { found.push_back(diagnostic); }));
    std::vector<AppliedFix> applied;
    std::string next = apply_fixes(file.text(), found, which, applied);
    if (applied.empty()) break;
    for (const AppliedFix& change : applied) {
      const LineColumn at = file.line_column(change.range.begin);
      lines.push_back("kairon-expand: fixed " + normalized(path) + ':' + std::to_string(at.line) +
                      ':' + std::to_string(at.column) + ": " + shown(change.original) + " -> " +
                      shown(change.replacement));
    }
    fixed = std::move(next);
  }
  if (lines.empty()) return {};
  if (auto saved = save(read, text, fixed, path); !saved) return std::move(saved).error();
  for (const std::string& line : lines) std::cerr << line << '\n';
  text = std::move(fixed);
  return {};
}

std::size_t guesses_left(const Diagnostic& diagnostic, FixesApplied applied) {
  std::size_t left = 0;
  for (const SubDiagnostic& child : diagnostic.children) {
    if (fix_taken(child, FixesApplied::MaybeIncorrect) != nullptr &&
        fix_taken(child, applied) == nullptr) {
      ++left;
    }
  }
  return left;
}

}  // namespace kairon_expand
