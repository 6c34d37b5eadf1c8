#pragma once
// Child processes started from an argument list (never a shell): standard
// input the null device, standard output and error on pipes, every other
// descriptor closed, a process group of their own (a stop ends the whole
// group), and killed by the system when this process dies.
#include <sys/types.h>

#include <cstdint>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_error.h"
#include "platform/unique_fd.h"

namespace nestkeep::platform {

struct ChildSpec {
  std::string program;                                        // path of the executable
  std::vector<std::string> args;                              // without the program name
  std::vector<std::pair<std::string, std::string>> extra_env;  // added to this process's environment
};

class ChildProcess {
 public:
  ChildProcess(pid_t pid, UniqueFd out, UniqueFd err) : pid_(pid), out_(std::move(out)), err_(std::move(err)) {}
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The pipes, once (later calls answer empty descriptors).
  UniqueFd take_stdout() { return std::move(out_); }
  UniqueFd take_stderr() { return std::move(err_); }
  // Without waiting: the exit code (128 + signal for a killed child) once it
  // ended, nothing while it runs; an error when the system cannot say.
  [[nodiscard]] std::expected<std::optional<int>, FileError> try_wait();
  // True once the child has ended or is ending: a killed child whose first
  // thread has already exited shows as a zombie while its other threads are
  // still being torn down, and until they are, try_wait still answers that it
  // runs. Never waits and never reaps.
  [[nodiscard]] bool has_ended_or_is_ending();
  // Kills the child's process group (SIGKILL) and reaps the child.
  void kill_and_wait();

 private:
  pid_t pid_;
  UniqueFd out_;
  UniqueFd err_;
  std::optional<int> exit_code_;
};

// Starts the child on a long-lived thread of its own (the death signal is
// tied to the thread that started a child). A program that cannot be
// executed fails with exec's error.
[[nodiscard]] std::expected<std::unique_ptr<ChildProcess>, FileError> spawn_child(const ChildSpec& spec);

// True when a process with that id exists (used by tests and the exit checks).
[[nodiscard]] bool process_exists(pid_t pid);

}  // namespace nestkeep::platform
