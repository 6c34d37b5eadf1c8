#pragma once
// Hand-off of a document path to an instance that already runs.
//
// The first instance listens on 127.0.0.1:48173. A later start that names a
// document connects there and sends the path (UTF-8, standard padded Base64,
// one line feed), ends its sending side and waits up to 2 s for "OK"; "OK"
// ends that process. The listener checks the request, brings window "main"
// to the front, emits `startup-wealth-file` with the path (held until the
// page listens) and answers "OK".
//
// One thread serves every connection: each is read with a deadline and a size
// limit, at most a fixed number are held open (a new one beyond closes the
// oldest), so neither a stalled client nor a flood of idle connections keeps a
// real start from its answer. A complete request whose other end belongs to
// another user of the machine is closed unanswered. The path is delivered
// only once the client's socket took the "OK": a client that gave up and
// went away opens its own window, and its document is not opened here too.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bridge/app_handle.h"

namespace nestkeep::shell {

inline constexpr std::uint16_t kSingleInstancePort = 48173;
inline constexpr const char* kStartupWealthFileEvent = "startup-wealth-file";

// The port of the hand-off: 48173. Tests move it with the environment
// variable NESTKEEP_TEST_SINGLE_INSTANCE_PORT (a number from 1 to 65535).
std::uint16_t single_instance_port();

// The first argument after the program's name whose extension is the document extension.
std::optional<std::string> startup_file_argument(const std::vector<std::string>& command_line);

// The start-up document as an absolute path: a relative argument is taken
// against this process's working folder, so that another process (the running
// instance) or a later read finds the same file.
std::optional<std::string> absolute_startup_path(const std::string& path);

// True when a running instance accepted the path ("OK"). Nothing is sent,
// and the answer is false (with a line on the standard error stream), when
// the listening socket belongs to another user of the machine.
bool hand_off_to_running_instance(const std::string& path);
bool hand_off_to_running_instance(const std::string& path, std::uint16_t port, std::chrono::milliseconds reply_wait);

// What the listener makes of a request's bytes: the path to pass to the page,
// or nothing when the request is refused (not UTF-8, not a document path, not
// an existing regular file).
std::optional<std::string> accepted_hand_off_path(std::string_view request);

// The text without Unicode White_Space at either end.
std::string_view trim_unicode_white_space(std::string_view text);

struct SingleInstanceLimits {
  // Time for a client to send its whole request.
  std::chrono::milliseconds request_deadline{3000};
  // Longest request accepted (a path of 4 KiB takes about 5.5 KiB of Base64).
  std::size_t max_request_bytes = 16 * 1024;
  // Connections held open at the same time; a new one beyond closes the oldest.
  std::size_t max_open_connections = 64;
};

// A bound listener and its accept thread.
class SingleInstanceListener {
 public:
  // Binds 127.0.0.1:port (0 picks a free port, for tests) and starts accepting.
  static std::expected<SingleInstanceListener, std::string> start(bridge::AppHandle& app, std::uint16_t port,
                                                                  SingleInstanceLimits limits = {});
  SingleInstanceListener(SingleInstanceListener&&) noexcept;
  SingleInstanceListener& operator=(SingleInstanceListener&&) = delete;
  SingleInstanceListener(const SingleInstanceListener&) = delete;
  SingleInstanceListener& operator=(const SingleInstanceListener&) = delete;
  // Stops accepting, closes the connections in progress and waits for the
  // listener's thread (tests); after detach() it does nothing.
  ~SingleInstanceListener();

  std::uint16_t port() const { return port_; }
  // Leaves the listener running until the process ends.
  void detach();

  struct State;

 private:
  SingleInstanceListener(std::shared_ptr<State> state, std::thread accept_thread, std::uint16_t port);
  std::shared_ptr<State> state_;
  std::thread accept_thread_;
  std::uint16_t port_ = 0;
};

// Binds the loopback listener and starts its accept thread; false when the
// port is taken (another instance listens). The listener lives until the
// process ends.
bool start_single_instance_listener(bridge::AppHandle& app);

}  // namespace nestkeep::shell
