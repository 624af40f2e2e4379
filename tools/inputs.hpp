//===- inputs.hpp - The files that the tool reads ---------------*- C++ -*-===//
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "diagnostic.hpp"

namespace kairon_expand {

// A file to read, or a directory that could not be walked (`problem`).
struct InputPath {
  std::string path;
  std::string problem;
};

// The command line's paths one at a time, each directory replaced by its
// `*.rs` files as the walk reaches them. One directory is open at a time,
// and what the walk keeps is one path and the names of each directory open
// around it still to visit: memory grows with the depth, not its square.
class InputPaths {
 public:
  explicit InputPaths(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}

  // The next file (or unreadable directory); nothing once all are given.
  [[nodiscard]] std::optional<InputPath> next();

 private:
  struct Entry {
    std::string name;
    bool directory = false;
  };
  // A directory being walked: its entries in the order they are given,
  // and where its own path ends in `path_`.
  struct Level {
    std::vector<Entry> entries;
    std::size_t next = 0;
    std::size_t path_size = 0;
  };

  // Reads the directory `path_` into a new level; the reason when it
  // cannot be read (what it gave before the failure is kept).
  [[nodiscard]] std::optional<std::string> enter();

  std::vector<std::string> arguments_;
  std::size_t argument_ = 0;
  std::string path_;
  std::vector<Level> levels_;
};

// An open file descriptor, closed when it goes.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) noexcept : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Descriptor& operator=(Descriptor other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor();

  [[nodiscard]] int get() const noexcept { return fd_; }
  explicit operator bool() const noexcept { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// A file read to be written back (`check --fix`, save.hpp): the path was
// resolved once, when it was read, to a folder and a name in it; the file
// stays open as it was read, with its status from just before the read.
struct ReadFile {
  Descriptor folder;
  std::string name;
  Descriptor file;
  struct stat status {};
};

// A file's text, or why it was not read.
struct Read {
  std::optional<std::string> text;
  std::string problem;
  // With `to_save`: the file it was read from.
  std::optional<ReadFile> file;
};

// `path`'s text (`-`: standard input), refused when it is not a regular
// file or larger than `kMaxFileSize`; with `to_save`, the file it was read
// from too. Standard input is bounded the same way for every command.
[[nodiscard]] Read read_input(const std::string& path, bool to_save = false);

// All of `fd`'s bytes (`expected` of them, where its size is known), or
// the reason: more than `limit` are refused as soon as they arrive.
[[nodiscard]] Read read_bounded(int fd, std::size_t expected, std::size_t limit);

}  // namespace kairon_expand
