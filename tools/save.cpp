//===- save.cpp - check --fix: a file written back as an editor saves it -===//
//
// The path was resolved once, when the file was read (inputs.cpp): to the
// folder its real path names, the file's name there, and the descriptor it
// was read through. Right before the write the file is looked at again:
//
//  - the name must still name the file read (a link re-pointed meanwhile
//    changes nothing: the name is the file's own), and the file must still
//    hold what was read: its size and modification time, then its bytes.
//    Otherwise someone saved it meanwhile, and nothing is written;
//  - the user must be allowed to write it: the system says so when the
//    file is opened for writing (an ACL counts), and a file without any
//    write permission bit is not written by root either.
//
// Then, as vim's `backupcopy=auto` chooses, the new text goes either
//
//  - into a new file beside it, given the file's owner and group, mode,
//    ACL and every other extended attribute, then renamed over it: a
//    reader sees the old text or the new, never half of either. Only when
//    the new file can be made the same in all of these, and the file has
//    no other name (a hard link would split), on Linux;
//  - or in place, through the descriptor opened for the write, which
//    keeps all of that as it is. The file is first grown to the new size,
//    so that a full disk is found before a byte changes; a write that fails
//    all the same puts back what was read.
//
//===----------------------------------------------------------------------===//
#include "save.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/xattr.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "test_hooks.hpp"
#include "unicode.hpp"

namespace kairon_expand {

namespace {

using Saved = kairon_macros::Expected<void, std::string>;

constexpr ::mode_t kModeBits = 07777;

[[nodiscard]] std::string cannot(std::string_view what, const std::string& path, int error) {
  return "cannot " + std::string(what) + ' ' + path + ": " + std::strerror(error);
}

[[nodiscard]] std::string changed(const std::string& path) {
  return path + " changed during the fix: nothing written";
}

[[nodiscard]] std::string denied(const std::string& path, ::mode_t mode) {
  char octal[8];
  std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode & kModeBits));
  return cannot("write", path, EACCES) + " (mode " + octal + ')';
}

[[nodiscard]] bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

[[nodiscard]] bool same_modification_time(const struct stat& a, const struct stat& b) {
#if defined(__APPLE__)
  return a.st_mtimespec.tv_sec == b.st_mtimespec.tv_sec &&
         a.st_mtimespec.tv_nsec == b.st_mtimespec.tv_nsec;
#else
  return a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
#endif
}

// Writes all of `text` from `offset` on; false with `errno` set.
[[nodiscard]] bool write_at(int fd, std::string_view text, ::off_t offset) {
  while (!text.empty()) {
    const ::ssize_t written = ::pwrite(fd, text.data(), text.size(), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

enum class Holds : std::uint8_t { WhatWasRead, SomethingElse, Unknown };

// Whether the file still holds `was`: the size and modification time it
// had when it was read, then the same bytes (`Unknown`: it cannot be read,
// `errno` says why).
[[nodiscard]] Holds holds(const ReadFile& file, std::string_view was) {
  struct stat now {};
  if (::fstat(file.file.get(), &now) != 0) return Holds::Unknown;
  if (now.st_size != file.status.st_size ||
      static_cast<std::uintmax_t>(now.st_size) != was.size() ||
      !same_modification_time(now, file.status)) {
    return Holds::SomethingElse;
  }
  char buffer[1 << 16];
  std::size_t at = 0;
  while (true) {
    const ::ssize_t got = ::pread(file.file.get(), buffer, sizeof buffer, static_cast<::off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Holds::Unknown;
    if (got == 0) return at == was.size() ? Holds::WhatWasRead : Holds::SomethingElse;
    const auto size = static_cast<std::size_t>(got);
    if (size > was.size() - at || std::memcmp(buffer, was.data() + at, size) != 0) {
      return Holds::SomethingElse;
    }
    at += size;
  }
}

#if defined(__linux__)

// An extended attribute; a POSIX ACL is one too (`system.posix_acl_access`).
struct Attribute {
  std::string name;
  std::string value;
  friend bool operator==(const Attribute&, const Attribute&) = default;
};

// A list the system fills in, asked for its size first: false with
// `errno` set.
template <class Get>
[[nodiscard]] bool fill(std::string& out, Get get) {
  while (true) {
    const ::ssize_t size = get(nullptr, 0);
    if (size < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    const ::ssize_t got = get(out.data(), out.size());
    if (got >= 0) {
      out.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;  // else it grew meanwhile
  }
}

// The extended attributes of `fd`, by name; nothing when they cannot all
// be read.
[[nodiscard]] std::optional<std::vector<Attribute>> attributes(int fd) {
  std::vector<Attribute> found;
  std::string names;
  if (!fill(names, [fd](char* list, std::size_t size) { return ::flistxattr(fd, list, size); })) {
    if (errno == ENOTSUP) return found;  // the file system has none
    return std::nullopt;
  }
  for (std::size_t at = 0; at < names.size();) {
    Attribute attribute{std::string(names.c_str() + at), {}};
    at += attribute.name.size() + 1;
    const char* name = attribute.name.c_str();
    if (!fill(attribute.value, [fd, name](char* value, std::size_t size) {
          return ::fgetxattr(fd, name, value, size);
        })) {
      return std::nullopt;
    }
    found.push_back(std::move(attribute));
  }
  std::sort(found.begin(), found.end(),
            [](const Attribute& a, const Attribute& b) { return a.name < b.name; });
  return found;
}

// Gives `fd` exactly the attributes `wanted`: false when one of them cannot
// be set (a security label the user may not give) or removed (one the
// folder gave the new file).
[[nodiscard]] bool give_attributes(int fd, const std::vector<Attribute>& wanted) {
  const auto present = attributes(fd);
  if (!present) return false;
  for (const Attribute& attribute : *present) {
    const bool kept = std::any_of(wanted.begin(), wanted.end(), [&](const Attribute& each) {
      return each.name == attribute.name;
    });
    if (!kept && ::fremovexattr(fd, attribute.name.c_str()) != 0) return false;
  }
  for (const Attribute& attribute : wanted) {
    if (::fsetxattr(fd, attribute.name.c_str(), attribute.value.data(), attribute.value.size(),
                    0) != 0) {
      return false;
    }
  }
  return true;
}

// A new file in the folder of `file`, holding `text` and made the same as
// the file in everything but its text and its name (`now`: the file's
// status): the new file's name, or nothing when it cannot be made so.
[[nodiscard]] std::optional<std::string> replacement(const ReadFile& file, const struct stat& now,
                                                     std::string_view text) {
  if (now.st_nlink != 1) return std::nullopt;
  const auto wanted = attributes(file.file.get());
  if (!wanted) return std::nullopt;
  std::random_device entropy;
  std::string name;
  Descriptor made;
  for (int attempt = 0; attempt < 16 && !made; ++attempt) {
    name = file.name + ".kairon-fix-" + std::to_string(entropy() % 1000000);
    made = Descriptor(::openat(file.folder.get(), name.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!made && errno != EEXIST) return std::nullopt;
  }
  if (!made) return std::nullopt;
  const int fd = made.get();
  // The owner first: a change of owner clears the set-user-ID bit.
  struct stat status {};
  const bool same = write_at(fd, text, 0) && ::fchown(fd, now.st_uid, now.st_gid) == 0 &&
                    give_attributes(fd, *wanted) && ::fchmod(fd, now.st_mode & kModeBits) == 0 &&
                    ::fsync(fd) == 0 && ::fstat(fd, &status) == 0 && status.st_uid == now.st_uid &&
                    status.st_gid == now.st_gid && status.st_mode == now.st_mode &&
                    attributes(fd) == wanted;
  if (!same) {
    ::unlinkat(file.folder.get(), name.c_str(), 0);
    return std::nullopt;
  }
  return name;
}

#else

// Elsewhere the attributes a new file would need are not all known: the
// file is always written in place.
[[nodiscard]] std::optional<std::string> replacement(const ReadFile&, const struct stat&,
                                                     std::string_view) {
  return std::nullopt;
}

#endif

// `text` written over the file open as `fd` (`now`: its status), which
// held `was`.
[[nodiscard]] Saved write_in_place(int fd, const struct stat& now, std::string_view was,
                                   std::string_view text, const std::string& path) {
  const bool owner_or_root = ::geteuid() == 0 || ::geteuid() == now.st_uid;
  if ((now.st_mode & (S_ISUID | S_ISGID)) != 0 && !owner_or_root) {
    // The system clears those bits on a write by anyone else, and only the
    // owner could set them again.
    return path + " is set-user-ID or set-group-ID, which writing it would clear: nothing written";
  }
#if defined(__linux__)
  if (text.size() > was.size()) {
    const int error = ::posix_fallocate(fd, 0, static_cast<::off_t>(text.size()));
    if (error == ENOSPC || error == EFBIG || error == EDQUOT) return cannot("write", path, error);
  }
#endif
  if (!write_at(fd, text, 0) || ::ftruncate(fd, static_cast<::off_t>(text.size())) != 0 ||
      ::fsync(fd) != 0) {
    const int error = errno;
    const bool restored = write_at(fd, was, 0) &&
                          ::ftruncate(fd, static_cast<::off_t>(was.size())) == 0 &&
                          ::fsync(fd) == 0;
    return cannot("write", path, error) +
           (restored ? " (its text is as it was)" : " (it may be left half written)");
  }
  struct stat after {};
  if (::fstat(fd, &after) == 0 && after.st_mode != now.st_mode &&
      ::fchmod(fd, now.st_mode & kModeBits) != 0) {
    return cannot("give back the mode of", path, errno);
  }
  return {};
}

}  // namespace

Saved save(const ReadFile& read, std::string_view was, std::string_view text,
           const std::string& given_path) {
  test_hooks::before_save(given_path);
  const std::string path = kairon_text_host::lossy_utf8(given_path);
  const int folder = read.folder.get();
  const char* name = read.name.c_str();
  Descriptor target(::openat(folder, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!target) {
    if (errno == ENOENT || errno == ELOOP) return changed(path);  // gone, or now a link
    if (errno == EACCES) return denied(path, read.status.st_mode);
    return cannot("write", path, errno);
  }
  struct stat now {};
  if (::fstat(target.get(), &now) != 0) return cannot("write", path, errno);
  if (!same_file(now, read.status)) return changed(path);  // another file under its name
  if (::geteuid() == 0 && (now.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    return denied(path, now.st_mode);
  }

  std::optional<std::string> temporary = replacement(read, now, text);
  const auto remove_temporary = [&] {
    if (temporary) ::unlinkat(folder, temporary->c_str(), 0);
  };
  switch (holds(read, was)) {
    case Holds::WhatWasRead: break;
    case Holds::SomethingElse: remove_temporary(); return changed(path);
    case Holds::Unknown: {
      const int error = errno;
      remove_temporary();
      return cannot("read again", path, error);
    }
  }
  if (temporary) {
    struct stat named {};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !same_file(named, now)) {
      remove_temporary();
      return changed(path);
    }
    if (::renameat(folder, temporary->c_str(), folder, name) == 0) return {};
    const int error = errno;
    remove_temporary();
    // A folder with the sticky bit lets only the file's owner replace it;
    // anyone who may write the file may still write it in place.
    if (error != EPERM && error != EACCES) return cannot("replace", path, error);
  }
  return write_in_place(target.get(), now, was, text, path);
}

}  // namespace kairon_expand
