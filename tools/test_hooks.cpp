//===- test_hooks.cpp - Where the tool's own tests step in ----------------===//
#include "test_hooks.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "host/wire_format.h"

// Lets environment variables disturb a run at two points: damage_record hands back a spoiled copy
// of a failure record, and before_save runs a shell command and waits for it. With its variable
// unset, each does nothing.
extern char** environ;

namespace kairon_expand::test_hooks {

bool damage_record(std::string_view output, std::string& damaged) {
  const char* how = std::getenv("KAIRON_EXPAND_TEST_RECORD");
  if (how == nullptr || output.empty() ||
      static_cast<unsigned char>(output[0]) != KAIRON_MACROS_WIRE_DIAGNOSTIC) {
    return false;
  }
  const std::string_view wanted = how;
  if (wanted == "truncated") {
    // A record shorter than this is copied whole, and the result is still true.
    damaged = output.substr(0, 10);  // the tag, the kind and the two spans
    return true;
  }
  if (wanted == "malformed" && output.size() > 1) {
    damaged = output;
    damaged[1] = static_cast<char>(KAIRON_MACROS_ERROR_KIND_COUNT);
    return true;
  }
  return false;
}

void before_save(const std::string& path) {
  const char* command = std::getenv("KAIRON_EXPAND_TEST_BEFORE_SAVE");
  if (command == nullptr || *command == '\0') return;
  std::cout.flush();
  // With `-c`, sh takes the argument after the script as `$0`, so a name must precede the path for
  // it to be `$1`.
  std::string shell = "sh", flag = "-c", script = command, name = "kairon-expand", file = path;
  char* arguments[] = {shell.data(), flag.data(), script.data(), name.data(), file.data(), nullptr};
  ::pid_t child = 0;
  if (::posix_spawn(&child, "/bin/sh", nullptr, nullptr, arguments, environ) != 0) return;
  int status = 0;
  // A signal can interrupt the wait; retrying keeps the save from starting before the command
  // ends.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace kairon_expand::test_hooks
