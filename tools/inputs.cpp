//===- inputs.cpp - The files that the tool reads -------------------------===//
//
// A path on the command line is a file, a directory (walked for `*.rs`
// files, skipping `target/` and hidden directories, in byte order of the
// paths) or `-`, standard input. A file is read only when it is a regular
// file of at most `kMaxFileSize` bytes: a device or a FIFO could be endless.
// Standard input, which may be a pipe, is read up to that size and refused
// past it. Every failure carries the system's reason.
//
//===----------------------------------------------------------------------===//
#include "inputs.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kairon_expand {

namespace {

[[nodiscard]] std::string reason(int error) { return std::strerror(error); }

[[nodiscard]] std::string too_large(std::size_t limit) {
  return "larger than " + std::to_string(limit >> 20) + " MiB, the most check reads";
}

[[nodiscard]] bool skipped_directory(std::string_view name) {
  return name == "target" || (!name.empty() && name[0] == '.');
}

[[nodiscard]] bool rust_file(std::string_view name) {
  // `.rs` alone is a hidden file without an extension.
  return name.size() > 3 && name.substr(name.size() - 3) == ".rs";
}

// A folder opened to find files in by name, even one the user may search
// but not list.
#ifdef O_PATH
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// Opens `path` for reading, resolved once: for a file to save, to the
// folder its real path names and the file's name there, which it is opened
// by without following links.
[[nodiscard]] Descriptor open_to_read(const std::string& path, ReadFile* resolved) {
  constexpr int kFileFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
  if (resolved == nullptr) return Descriptor(::open(path.c_str(), kFileFlags));
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return Descriptor();
  const std::string whole(real);
  std::free(real);
  const std::size_t slash = whole.rfind('/');
  const std::string folder = slash == 0 ? "/" : whole.substr(0, slash);
  resolved->name = whole.substr(slash + 1);
  resolved->folder = Descriptor(::open(folder.c_str(), kFolderFlags));
  if (!resolved->folder) return Descriptor();
  return Descriptor(
      ::openat(resolved->folder.get(), resolved->name.c_str(), kFileFlags | O_NOFOLLOW));
}

// A regular file's size, as much as a string can hold.
[[nodiscard]] std::size_t file_size(const struct stat& info) {
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  return size > SIZE_MAX ? SIZE_MAX : static_cast<std::size_t>(size);
}

}  // namespace

Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<InputPath> InputPaths::next() {
  while (true) {
    if (levels_.empty()) {
      if (argument_ == arguments_.size()) return std::nullopt;
      const std::string& argument = arguments_[argument_++];
      struct stat info {};
      if (argument == "-" || ::stat(argument.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return InputPath{argument, {}};
      }
      path_ = argument;
      if (auto problem = enter()) return InputPath{path_, std::move(*problem)};
      continue;
    }
    Level& level = levels_.back();
    if (level.next == level.entries.size()) {
      levels_.pop_back();
      continue;
    }
    const Entry& entry = level.entries[level.next++];
    path_.resize(level.path_size);
    if (path_.back() != '/') path_ += '/';
    path_ += entry.name;
    if (!entry.directory) return InputPath{path_, {}};
    if (auto problem = enter()) return InputPath{path_, std::move(*problem)};
  }
}

std::optional<std::string> InputPaths::enter() {
  DIR* directory = ::opendir(path_.c_str());
  if (directory == nullptr) return reason(errno);
  Level level;
  level.path_size = path_.size();
  std::optional<std::string> problem;
  while (true) {
    errno = 0;
    const dirent* found = ::readdir(directory);
    if (found == nullptr) {
      if (errno != 0) problem = reason(errno);
      break;
    }
    const std::string_view name = found->d_name;
    if (name == "." || name == "..") continue;
    // A link to a directory is not followed.
    bool is_directory = false;
#ifdef DT_DIR
    if (found->d_type != DT_UNKNOWN) {
      is_directory = found->d_type == DT_DIR;
    } else
#endif
    {
      struct stat info {};
      is_directory =
          ::fstatat(::dirfd(directory), found->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISDIR(info.st_mode);
    }
    if (is_directory ? !skipped_directory(name) : rust_file(name)) {
      level.entries.push_back({std::string(name), is_directory});
    }
  }
  ::closedir(directory);
  // The order of the whole paths: a directory's name sorts as if followed
  // by its `/`.
  std::sort(level.entries.begin(), level.entries.end(), [](const Entry& a, const Entry& b) {
    const std::size_t common = std::min(a.name.size(), b.name.size());
    if (const int order = a.name.compare(0, common, b.name, 0, common); order != 0) {
      return order < 0;
    }
    const auto after = [common](const Entry& entry) {
      if (entry.name.size() > common)
        return static_cast<int>(static_cast<unsigned char>(entry.name[common]));
      return entry.directory ? int{'/'} : -1;
    };
    return after(a) < after(b);
  });
  levels_.push_back(std::move(level));
  return problem;
}

Read read_bounded(int fd, std::size_t expected, std::size_t limit) {
  if (expected > limit) return Read{std::nullopt, too_large(limit), std::nullopt};
  // Where the size is not known (a pipe), the bytes gather in pieces that
  // are joined once their total is: one string grown as they come would be
  // copied into one of twice its size.
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  std::vector<std::string> pieces(1);
  pieces.back().reserve(expected > 0 ? expected : kPiece);
  std::size_t total = 0;
  char buffer[1 << 16];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Read{std::nullopt, reason(errno), std::nullopt};
    if (got == 0) break;
    const auto size = static_cast<std::size_t>(got);
    if (size > limit - total) return Read{std::nullopt, too_large(limit), std::nullopt};
    if (pieces.back().size() + size > pieces.back().capacity())
      pieces.emplace_back().reserve(kPiece);
    pieces.back().append(buffer, size);
    total += size;
  }
  if (pieces.size() == 1) return Read{std::move(pieces.back()), {}, std::nullopt};
  std::string text;
  text.reserve(total);
  for (std::string& piece : pieces) {
    text += piece;
    std::string().swap(piece);  // let go of it now
  }
  return Read{std::move(text), {}, std::nullopt};
}

Read read_input(const std::string& path, bool to_save) {
  if (path == "-") {
    // Standard input redirected from a file is read into a string of its size.
    struct stat info {};
    const bool regular = ::fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode);
    return read_bounded(STDIN_FILENO, regular ? file_size(info) : 0, kMaxFileSize);
  }
  ReadFile file;
  Descriptor fd = open_to_read(path, to_save ? &file : nullptr);
  if (!fd) return Read{std::nullopt, reason(errno), std::nullopt};
  struct stat& info = file.status;
  if (::fstat(fd.get(), &info) != 0) return Read{std::nullopt, reason(errno), std::nullopt};
  if (!S_ISREG(info.st_mode)) return Read{std::nullopt, "not a regular file", std::nullopt};
  Read read = read_bounded(fd.get(), file_size(info), kMaxFileSize);
  if (read.text && to_save) {
    file.file = std::move(fd);
    read.file = std::move(file);
  }
  return read;
}

}  // namespace kairon_expand
