//===- inputs.cpp - The files that check reads ----------------------------===//
//
// A path on the command line is a file, a directory (walked for `*.rs`
// files, skipping `target/` and hidden directories, in byte order of the
// paths) or `-`, standard input. A file is read only when it is a regular
// file of at most `kMaxFileSize` bytes: a device or a FIFO could be endless.
// Every failure carries the system's reason.
//
//===----------------------------------------------------------------------===//
#include "inputs.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kairon_expand {

namespace {

namespace fs = std::filesystem;

[[nodiscard]] std::string reason(int error) { return std::strerror(error); }

[[nodiscard]] std::string too_large() {
  return "larger than " + std::to_string(kMaxFileSize >> 20) + " MiB, the most check reads";
}

[[nodiscard]] bool skipped_directory(const fs::path& path) {
  const std::string name = path.filename().string();
  return name == "target" || (!name.empty() && name[0] == '.');
}

// The `*.rs` files under `directory`, and each directory under it that
// cannot be read, with the reason; the walk goes on past it. Links to
// directories are not followed.
void collect(const fs::path& directory, std::vector<InputPath>& found) {
  std::error_code error;
  fs::directory_iterator it(directory, fs::directory_options::none, error);
  if (error) {
    found.push_back({directory.string(), error.message()});
    return;
  }
  std::vector<fs::path> subdirectories;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) {
      found.push_back({directory.string(), error.message()});
      break;
    }
    const fs::directory_entry& entry = *it;
    std::error_code kind_error;
    if (entry.is_directory(kind_error) && !entry.is_symlink(kind_error)) {
      if (!skipped_directory(entry.path())) subdirectories.push_back(entry.path());
      continue;
    }
    if (entry.path().extension() == ".rs") found.push_back({entry.path().string(), {}});
  }
  for (const fs::path& subdirectory : subdirectories) collect(subdirectory, found);
}

// The `*.rs` files under `root`, sorted.
void walk(const std::string& root, std::vector<InputPath>& out) {
  std::vector<InputPath> found;
  collect(root, found);
  std::sort(found.begin(), found.end(),
            [](const InputPath& a, const InputPath& b) { return a.path < b.path; });
  out.insert(out.end(), found.begin(), found.end());
}

// Reads all of `fd`, refusing more than the limit.
[[nodiscard]] Read read_all(int fd, std::size_t expected) {
  std::string text;
  text.reserve(expected);
  char buffer[1 << 16];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Read{std::nullopt, reason(errno)};
    if (got == 0) break;
    if (text.size() + static_cast<std::size_t>(got) > kMaxFileSize) {
      return Read{std::nullopt, too_large()};
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return Read{std::move(text), {}};
}

}  // namespace

std::vector<InputPath> input_paths(const std::vector<std::string>& arguments) {
  std::vector<InputPath> paths;
  for (const std::string& argument : arguments) {
    struct stat info {};
    if (argument != "-" && ::stat(argument.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      walk(argument, paths);
    } else {
      paths.push_back({argument, {}});
    }
  }
  return paths;
}

Read read_input(const std::string& path) {
  if (path == "-") {
    // Standard input redirected from a file is read into a string of its size.
    struct stat info {};
    const bool regular = ::fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode);
    const auto size = regular ? static_cast<std::uintmax_t>(info.st_size) : 0;
    if (size > kMaxFileSize) return Read{std::nullopt, too_large()};
    return read_all(STDIN_FILENO, static_cast<std::size_t>(size));
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Read{std::nullopt, reason(errno)};
  struct stat info {};
  Read result;
  if (::fstat(fd, &info) != 0) {
    result = Read{std::nullopt, reason(errno)};
  } else if (!S_ISREG(info.st_mode)) {
    result = Read{std::nullopt, "not a regular file"};
  } else if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileSize) {
    result = Read{std::nullopt, too_large()};
  } else {
    result = read_all(fd, static_cast<std::size_t>(info.st_size));
  }
  ::close(fd);
  return result;
}

}  // namespace kairon_expand
