#pragma once
// TCP on the IPv4 loopback interface: a listener bound to 127.0.0.1 only, a
// client connection with a time limit, and reads and writes bounded in time
// and size. Every descriptor is close-on-exec, so child processes never keep
// the port or a connection open.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_error.h"
#include "platform/unique_fd.h"

namespace nestkeep::platform {

using Deadline = std::chrono::steady_clock::time_point;

// Binds a listener to 127.0.0.1:port (0 picks a free port). Fails with the
// system's error, for instance while another process holds the port.
[[nodiscard]] std::expected<UniqueFd, FileError> listen_on_loopback(std::uint16_t port, int backlog);

// The local port of a bound socket.
[[nodiscard]] std::expected<std::uint16_t, FileError> local_port(int socket_fd);

// Waits for the next connection. Fails with accept's error (a listener shut
// down by stop_accepting fails with EINVAL).
[[nodiscard]] std::expected<UniqueFd, FileError> accept_connection(int listener_fd);

// Wakes a thread blocked in accept_connection on this listener and makes
// every later accept fail.
void stop_accepting(int listener_fd);

// Shuts down both directions of a connection (a blocked read returns).
void shut_down_connection(int socket_fd);

// Connects to 127.0.0.1:port, waiting at most `timeout` for the connection
// (ETIMEDOUT once it has passed).
[[nodiscard]] std::expected<UniqueFd, FileError> connect_to_loopback(std::uint16_t port, std::chrono::milliseconds timeout);

enum class ReadEnd {
  complete,   // the peer ended its sending side
  timed_out,  // the deadline passed first
  too_large,  // more than the allowed number of bytes arrived
  failed,     // the connection failed (reset and the like)
};

struct ReadResult {
  ReadEnd end = ReadEnd::failed;
  std::string bytes;
};

// Reads until the peer shuts down its sending side, at most `max_bytes`
// bytes, before `deadline`.
ReadResult read_to_end(int socket_fd, Deadline deadline, std::size_t max_bytes);

// Writes every byte before `deadline` (ETIMEDOUT once it has passed); never
// raises SIGPIPE.
[[nodiscard]] std::expected<void, FileError> write_all(int socket_fd, std::string_view bytes, Deadline deadline);

// Ends the sending side of a connection; failures are ignored.
void shut_down_sending(int socket_fd);

// --- Pieces for servers that read a request step by step --------------------

// Binds like listen_on_loopback; is_address_in_use on the error number tells a
// busy port from other failures.
[[nodiscard]] std::expected<UniqueFd, FileError> bind_loopback_listener(std::uint16_t port, int backlog);
bool is_address_in_use(int error_number);

// Waits at most `wait` for a connection and accepts it (close-on-exec,
// blocking). No connection waiting: an empty result. The error is accept's;
// is_transient_accept_error on its number tells the ones worth retrying (a
// client that gave up, descriptors or memory short for a moment).
[[nodiscard]] std::expected<UniqueFd, FileError> accept_within(int listener_fd, std::chrono::milliseconds wait, bool& accepted);
bool is_transient_accept_error(int error_number);
// The process may open no more descriptors (EMFILE, ENFILE).
bool is_descriptor_limit_error(int error_number);
// The process's limit of open descriptors (its soft limit); a large number
// when there is none.
std::size_t open_descriptor_limit();
// Raises the process's soft limit of open descriptors to its hard limit (a
// desktop session often starts programs at 1,024 while allowing far more),
// so that a flood of connections cannot use up the descriptors a server and
// the rest of the application need. Returns the soft limit in force after it.
std::size_t raise_open_descriptor_limit();

// One read of at most `size` bytes, waiting until `deadline`.
enum class SomeEnd { data, closed, timed_out, failed };
struct SomeRead {
  SomeEnd end = SomeEnd::failed;
  std::size_t count = 0;
};
SomeRead read_some(int socket_fd, char* out, std::size_t size, Deadline deadline);

// Ends the sending side; fails when the system refused.
[[nodiscard]] std::expected<void, FileError> end_sending(int socket_fd);

// Makes accepting on a listener never block (a connection that went away
// between the wake-up and the accept answers "no connection"); failures are
// ignored.
void accept_without_blocking(int listener_fd);

// Sends each write at once instead of waiting to join it with the next
// (no Nagle delay for answers written in parts); failures are ignored.
void send_without_delay(int socket_fd);

// --- Pieces for servers that serve many connections from one thread ---------

// Waits until at least one descriptor of `fds` can be read, has been closed by
// its peer or has failed, at most until `deadline`. `ready[i]` tells which;
// fails (with nothing marked) when poll itself failed.
[[nodiscard]] std::expected<void, FileError> wait_any_readable(const std::vector<int>& fds, Deadline deadline, std::vector<bool>& ready);

// One read of what has arrived, without waiting: data, the peer's end of
// sending (closed), nothing yet (timed_out) or a failure.
SomeRead read_available(int socket_fd, char* out, std::size_t size);

// After a reply was written: whether the peer's socket took it. A peer that
// has closed its socket answers the bytes with a reset (gone); a live one
// acknowledges them (received). Waits at most until `deadline` (unknown).
enum class PeerTook { received, gone, unknown };
PeerTook wait_until_peer_took_reply(int socket_fd, Deadline deadline);

}  // namespace nestkeep::platform
