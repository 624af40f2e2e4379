//===- kairon_expand_inputs_test.cpp - What kairon-expand reads -----------===//
//
// Standard input may be a pipe of any length: it is read up to the limit
// and refused past it, by the one function that reads every input. A walk
// gives a tree's `*.rs` files in the byte order of their whole paths (a
// directory it cannot read: the tool's case check_unreadable_directory).
//
//===----------------------------------------------------------------------===//
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "inputs.hpp"

namespace {

using kairon_expand::InputPaths;
using kairon_expand::Read;
using kairon_expand::read_bounded;

// Larger than the pieces a pipe's bytes are gathered in, so that they are
// joined.
constexpr std::size_t kLimit = std::size_t{3} << 20;

// `count` bytes of a pattern that shows any piece out of place.
std::string pattern(std::size_t count) {
  std::string bytes(count, '\0');
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

// `bytes` through a pipe, read with `limit`. The writer is told of a
// reader that stopped by an error, not by SIGPIPE.
Read through_pipe(const std::string& bytes, std::size_t limit) {
  const auto previous = ::signal(SIGPIPE, SIG_IGN);
  int ends[2];
  EXPECT_EQ(::pipe(ends), 0);
  std::thread writer([&] {
    for (std::size_t at = 0; at < bytes.size();) {
      const ssize_t written =
          ::write(ends[1], bytes.data() + at, std::min<std::size_t>(bytes.size() - at, 4096));
      if (written <= 0) break;  // the reader stopped: the pipe is closed
      at += static_cast<std::size_t>(written);
    }
    ::close(ends[1]);
  });
  Read read = read_bounded(ends[0], 0, limit);
  ::close(ends[0]);
  writer.join();
  ::signal(SIGPIPE, previous);
  return read;
}

TEST(KaironExpandInputs, APipeIsReadUpToTheLimitAndRefusedPastIt) {
  const struct {
    std::size_t count;
    bool read;
  } cases[] = {{0, true},      {1, true},           {kLimit - 1, true},
               {kLimit, true}, {kLimit + 1, false}, {3 * kLimit, false}};
  for (const auto& c : cases) {
    const std::string bytes = pattern(c.count);
    const Read read = through_pipe(bytes, kLimit);
    if (c.read) {
      ASSERT_TRUE(read.text) << c.count << ": " << read.problem;
      EXPECT_TRUE(*read.text == bytes) << c.count;
    } else {
      EXPECT_FALSE(read.text) << c.count;
      EXPECT_EQ(read.problem, "larger than 3 MiB, the most check reads") << c.count;
    }
  }
}

// A size known to be over the limit is refused before a byte is read: the
// pipe here has nothing to give, and reading it would say so.
TEST(KaironExpandInputs, AKnownSizeOverTheLimitIsNotRead) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
  const Read refused = read_bounded(ends[0], kLimit + 1, kLimit);
  EXPECT_FALSE(refused.text);
  EXPECT_EQ(refused.problem, "larger than 3 MiB, the most check reads");
  const Read tried = read_bounded(ends[0], kLimit, kLimit);
  EXPECT_FALSE(tried.text);
  EXPECT_NE(tried.problem, refused.problem);
  ::close(ends[0]);
  ::close(ends[1]);
}

// The walk's order is the order of the whole paths: `b-c.rs` and `b.rs`
// before the files in `b/` (`-` and `.` sort before `/`), `b/` before
// `b0.rs`; `target/`, hidden directories and links to directories are left
// out, and other files than `*.rs`.
TEST(KaironExpandInputs, AWalkGivesThePathsInByteOrder) {
  char base[] = "/tmp/kairon-walk-XXXXXX";
  ASSERT_NE(::mkdtemp(base), nullptr);
  const std::string root = base;
  for (const char* folder : {"/b", "/b/z", "/target", "/.git", "/a.rs.d"}) {
    ASSERT_EQ(::mkdir((root + folder).c_str(), 0755), 0) << folder;
  }
  const std::vector<std::string> files = {
      "/b.rs", "/b-c.rs",      "/b0.rs",      "/b/x.rs",       "/b/z/y.rs",
      "/B.rs", "/target/t.rs", "/.git/g.rs",  "/a.rs.d/in.rs", "/notes.txt",
      "/.rs",  "/.hidden.rs",  "/\xC3\xA9.rs"};
  for (const std::string& file : files) std::ofstream(root + file) << "fn f() {}\n";
  ASSERT_EQ(::symlink("b", (root + "/link").c_str()), 0);
  ASSERT_EQ(::symlink("b.rs", (root + "/link.rs").c_str()), 0);

  std::vector<std::string> walked;
  InputPaths paths({root, root + "/b/x.rs", "-"});
  while (const auto path = paths.next()) {
    EXPECT_EQ(path->problem, "") << path->path;
    walked.push_back(path->path.substr(0, root.size()) == root ? path->path.substr(root.size())
                                                               : path->path);
  }
  const std::vector<std::string> expected = {
      "/.hidden.rs", "/B.rs",  "/a.rs.d/in.rs", "/b-c.rs",      "/b.rs",   "/b/x.rs",
      "/b/z/y.rs",   "/b0.rs", "/link.rs",      "/\xC3\xA9.rs", "/b/x.rs", "-"};
  EXPECT_EQ(walked, expected);
  std::vector<std::string> sorted(expected.begin(), expected.end() - 2);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, std::vector<std::string>(expected.begin(), expected.end() - 2));
  EXPECT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0);
}

}  // namespace
