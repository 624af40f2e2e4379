//===- cargo_command.cpp - kairon-expand cargo: cargo, its errors placed --===//
//
// The command starts cargo in its own place with the tool as the
// compiler's wrapper; cargo then starts the tool, for every compiler run,
// as `kairon-expand RUSTC ARGS...`. A run that reports JSON diagnostics
// (cargo always asks for them) has its standard error read line by line
// and passed on at once, each line as rustc wrote it but for this crate's
// errors on a whole literal (see placed_error.cpp); any other run (cargo's
// `rustc -vV`, its probes) is the compiler itself, started in the tool's
// place. Cargo renders, counts, caches and wraps every message as it does
// for rustc's own, so its output is what it always is, in each of its
// message formats, with the exit status it always has.
//
//===----------------------------------------------------------------------===//
#include "cargo_command.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "scopes.hpp"

extern char** environ;

namespace kairon_expand {

namespace {

constexpr std::string_view kCargoHelp =
    R"(kairon-expand cargo: cargo, with this crate's errors inside their literals

USAGE:
    kairon-expand cargo <CARGO COMMAND> [ARGS...]
    e.g. kairon-expand cargo check --workspace --all-targets
         kairon-expand cargo clippy --message-format=json
         kairon-expand cargo test --no-run

Runs the cargo command (check, build, clippy, test --no-run, ... with all
their arguments, `+toolchain` too) as `cargo` on PATH runs it, with one
difference: a format-description error, which a stable compiler reports on
the whole string literal, is reported on the characters inside the literal
that it concerns, with the notes, help and fixes of `kairon-expand check`.
Every other message, cargo's own lines and the exit status are cargo's, in
each message format (`--message-format=human`, `short`, `json`, ...).

An error is placed only when `check` finds the same error (the same message
on the same bytes of the same file) in the file as it now is, or, for a
literal that a macro_rules! macro hands on to format_description! or
writes itself, when the literal alone gives that error at the same place
with either version argument; any other is left as the compiler reported
it.

For an editor (rust-analyzer's `check.overrideCommand`) and for CI, see the
README. How it works: kairon-expand is cargo's `RUSTC_WRAPPER` for the run;
a wrapper already set in the environment (`RUSTC_WRAPPER`,
`CARGO_BUILD_RUSTC_WRAPPER`) is run in turn, one set in a cargo
configuration file (`build.rustc-wrapper`) is not used. The placed errors
have no colours, where cargo colours the compiler's.
)";

[[nodiscard]] bool is_help(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// The tool's own path, for cargo to start it again.
[[nodiscard]] std::optional<std::string> own_path(const char* started_as) {
  std::error_code failed;
  const auto linked = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (!failed && linked.is_absolute() && std::filesystem::exists(linked, failed)) {
    return linked.string();
  }
  const std::string_view name = started_as == nullptr ? "" : started_as;
  if (name.find('/') != std::string_view::npos) {
    const auto path = std::filesystem::absolute(std::filesystem::path(name), failed);
    if (!failed) return path.string();
  }
  // Started by name: the first executable of that name on PATH.
  const char* search = std::getenv("PATH");
  std::string_view dirs = search == nullptr ? "" : search;
  while (!name.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string dir(dirs.substr(0, colon));
    const std::string candidate = (dir.empty() ? std::string(".") : dir) + '/' + std::string(name);
    if (access(candidate.c_str(), X_OK) == 0) {
      const auto path = std::filesystem::absolute(candidate, failed);
      if (!failed) return path.string();
    }
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

[[nodiscard]] bool same_file(const std::string& a, const std::string& b) {
  std::error_code failed;
  return std::filesystem::equivalent(a, b, failed) && !failed;
}

// The compiler's command line asks for JSON diagnostics, and in which
// layout their `rendered` text is to be.
struct Diagnostics {
  bool json = false;
  MessageFormat rendered = MessageFormat::Human;
};

[[nodiscard]] Diagnostics diagnostics_asked(const std::vector<std::string>& args) {
  Diagnostics asked;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--error-format=json" ||
        (arg == "--error-format" && i + 1 < args.size() && args[i + 1] == "json")) {
      asked.json = true;
    }
    std::string_view json_options;
    if (arg.rfind("--json=", 0) == 0) json_options = std::string_view(arg).substr(7);
    if (arg == "--json" && i + 1 < args.size()) json_options = args[i + 1];
    // A comma-separated list: `diagnostic-short` among them.
    while (!json_options.empty()) {
      const std::size_t comma = json_options.find(',');
      if (json_options.substr(0, comma) == "diagnostic-short") {
        asked.rendered = MessageFormat::Short;
      }
      if (comma == std::string_view::npos) break;
      json_options.remove_prefix(comma + 1);
    }
  }
  return asked;
}

[[nodiscard]] std::vector<char*> argv_of(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return argv;
}

void write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // standard error closed: nothing to tell it
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The line placed, when it is one to place; nothing else stops the lines
// from passing on (a line that could not be worked out passes as it is).
[[nodiscard]] std::optional<std::string> placed(CompilerMessages& messages,
                                                std::string_view line) noexcept {
  try {
    return messages.placed(line);
  } catch (...) {
    return std::nullopt;
  }
}

// The compiler's lines as they come, each passed on as soon as it is whole
// (cargo reads them as they come: the artifact notices time its pipeline).
void relay(int from, CompilerMessages& messages) {
  std::string pending;
  char chunk[1 << 16];
  while (true) {
    const ssize_t got = read(from, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    pending.append(chunk, static_cast<std::size_t>(got));
    std::size_t start = 0;
    for (std::size_t end = pending.find('\n'); end != std::string::npos;
         end = pending.find('\n', start)) {
      const std::string_view line = std::string_view(pending).substr(start, end - start);
      if (std::optional<std::string> replaced = placed(messages, line)) {
        write_all(STDERR_FILENO, *replaced + '\n');
      } else {
        write_all(STDERR_FILENO, std::string_view(pending).substr(start, end + 1 - start));
      }
      start = end + 1;
    }
    pending.erase(0, start);
  }
  write_all(STDERR_FILENO, pending);  // a last line without its line break
}

// The exit status of the compiler, as a status of the tool: a compiler
// that died of a signal takes the tool with it by the same signal.
[[nodiscard]] int exit_status_of(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) {
    const int signal_number = WTERMSIG(status);
    signal(signal_number, SIG_DFL);
    raise(signal_number);
    return 128 + signal_number;
  }
  return 1;
}

}  // namespace

bool started_as_wrapper(const std::vector<std::string>& args) {
  if (std::getenv(kWrappedVariable) == nullptr || args.empty()) return false;
  const std::string& first = args[0];
  return !first.empty() && first[0] != '-' && first != "cargo" && first != "check" &&
         first != "tokens" && first != "help" && !macro_named(first);
}

int cargo_command(const std::vector<std::string>& args, const char* self) {
  if (args.size() < 2) {
    std::cerr << "kairon-expand: cargo needs a cargo command: `kairon-expand cargo check`\n"
                 "(kairon-expand cargo --help says more)\n";
    return 2;
  }
  if (is_help(args[1])) return std::cout << kCargoHelp, 0;
  const std::optional<std::string> tool = own_path(self);
  if (!tool) {
    std::cerr << "kairon-expand: cargo: cannot tell where kairon-expand itself is, for cargo to "
                 "run it as the compiler's wrapper\n";
    return 2;
  }
  // A wrapper already set is run in turn (unless it is this tool, in a
  // build that `kairon-expand cargo` started: that one's is kept), the
  // variable before cargo's own form of its setting, as cargo reads them.
  const char* before = std::getenv("RUSTC_WRAPPER");
  if (before == nullptr) before = std::getenv("CARGO_BUILD_RUSTC_WRAPPER");
  std::string wrapped = before == nullptr ? "" : before;
  if (!wrapped.empty() && same_file(wrapped, *tool)) {
    const char* kept = std::getenv(kWrappedVariable);
    wrapped = kept == nullptr ? "" : kept;
  }
  if (setenv(kWrappedVariable, wrapped.c_str(), 1) != 0 ||
      setenv("RUSTC_WRAPPER", tool->c_str(), 1) != 0) {
    std::cerr << "kairon-expand: cargo: cannot set the environment: " << std::strerror(errno)
              << '\n';
    return 2;
  }
  std::vector<std::string> command(args.begin(), args.end());
  command[0] = "cargo";
  std::vector<char*> argv = argv_of(command);
  std::cout.flush();
  execvp(argv[0], argv.data());
  std::cerr << "kairon-expand: cannot run cargo: " << std::strerror(errno) << '\n';
  return 2;
}

int rustc_wrapper(const std::vector<std::string>& args) {
  std::vector<std::string> command;
  const char* wrapped = std::getenv(kWrappedVariable);
  if (wrapped != nullptr && *wrapped != '\0') command.emplace_back(wrapped);
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv = argv_of(command);
  const Diagnostics asked = diagnostics_asked(args);
  if (!asked.json) {
    execvp(argv[0], argv.data());
    std::cerr << "kairon-expand: cannot run `" << command[0] << "`: " << std::strerror(errno)
              << '\n';
    return 127;
  }
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) {
    std::cerr << "kairon-expand: cannot make a pipe: " << std::strerror(errno) << '\n';
    return 127;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  if (spawned != 0) {
    close(pipe_ends[0]);
    std::cerr << "kairon-expand: cannot run `" << command[0] << "`: " << std::strerror(spawned)
              << '\n';
    return 127;
  }
  // Writing on once cargo stopped reading fails, and is no reason to stop
  // reading what the compiler writes.
  signal(SIGPIPE, SIG_IGN);
  CompilerMessages messages(asked.rendered);
  relay(pipe_ends[0], messages);
  close(pipe_ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  return exit_status_of(status);
}

}  // namespace kairon_expand
