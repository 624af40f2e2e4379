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
#include <algorithm>

#include "kairon_expand.hpp"

namespace kairon_expand {

const Suggestion* fix_taken(const SubDiagnostic& help, FixesApplied which) {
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

std::string apply_fixes(std::string_view text, const std::vector<Diagnostic>& diagnostics,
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

}  // namespace kairon_expand
