//===- fix.cpp - check --fix: the fixes of diagnostics, applied -----------===//
//
// A fix is a range of source bytes and the text that replaces it (see
// `Suggestion`). `check --fix` applies the fixes of a file's diagnostics
// that cannot change what was meant (`MachineApplicable`; with
// `--fix-maybe-incorrect` the guesses too, never a choice between several)
// to its text, checks the new text again (one error hidden behind another
// shows only once the first is gone) until no fix is left, and writes the
// file back once: to a temporary file beside it, with the file's mode, then
// renamed over it, so that a reader sees the old file or the new, never
// half of one.
//
//===----------------------------------------------------------------------===//
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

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
  std::vector<const Suggestion*> fixes;
  for (const Diagnostic& diagnostic : diagnostics) {
    for (const SubDiagnostic& child : diagnostic.children) {
      const Suggestion* fix = fix_taken(child, which);
      if (fix != nullptr && fix->range.begin <= fix->range.end && fix->range.end <= text.size()) {
        fixes.push_back(fix);
      }
    }
  }
  std::stable_sort(fixes.begin(), fixes.end(), [](const Suggestion* a, const Suggestion* b) {
    return a->range.begin < b->range.begin;
  });
  std::string fixed;
  std::size_t done = 0;  // text[..done) is in `fixed`
  bool any = false;
  for (const Suggestion* fix : fixes) {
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

namespace {

[[nodiscard]] std::string problem(std::string_view what, const std::string& path, int error) {
  return std::string(what) + ' ' + path + ": " + std::strerror(error);
}

// Writes all of `text` to `fd`, then to the disk.
[[nodiscard]] bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ::ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return ::fsync(fd) == 0;
}

}  // namespace

std::optional<std::string> write_file_atomically(const std::string& path, std::string_view text) {
  // A symbolic link stays one: the file it names is replaced.
  std::error_code ignored;
  const std::filesystem::path resolved = std::filesystem::canonical(path, ignored);
  const std::string target = resolved.empty() ? path : resolved.string();
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) {
    return problem("cannot read the mode of", path, errno);
  }
  const auto mode = static_cast<::mode_t>(status.st_mode & 07777);

  // Beside the file, so that the rename stays on one file system.
  std::random_device entropy;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = target + ".kairon-fix-" + std::to_string(entropy() % 1000000);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return problem("cannot create a temporary file beside", path, errno);
  // The mode set on the open file, past the umask.
  const bool written = write_all(fd, text) && ::fchmod(fd, mode) == 0;
  const int write_error = errno;
  if (::close(fd) != 0 || !written) {
    ::unlink(temporary.c_str());
    return problem("cannot write", temporary, written ? errno : write_error);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return problem("cannot replace", path, error);
  }
  return std::nullopt;
}

}  // namespace kairon_expand
