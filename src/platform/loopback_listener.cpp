/*
 * Wraps the system's socket calls for servers and clients on the IPv4 loopback interface. A server
 * binds and listens, accepts connections either one blocking call at a time or with a bounded
 * wait, then reads, writes and ends its sending side. The timed calls share wait_for, which polls
 * one descriptor against a fixed point in time, so repeated partial reads or writes do not extend
 * the limit. The functions keep no state between calls: descriptors and deadlines come from the
 * caller, and failures go back as values.
 */
#include "platform/loopback_listener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <linux/sockios.h>
#include <thread>

#include <algorithm>

#include "platform/file_error.h"

namespace nestkeep::platform {
namespace {

// Port and address are stored in network byte order, as the socket calls expect; INADDR_LOOPBACK
// is what keeps other machines from reaching a listener bound here.
sockaddr_in loopback_address(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Milliseconds left until the deadline, for poll (0 once it has passed).
int poll_timeout(Deadline deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // Round up so that a wait never ends just before the deadline.
  return static_cast<int>(std::clamp<long long>(left.count() + 1, 0, 60'000));
}

// Waits for `events` on the descriptor until the deadline; errno tells why
// poll itself failed.
enum class Wait { ready, timed_out, failed };
Wait wait_for(int fd, short events, Deadline deadline) {
  for (;;) {
    // The deadline is tested before each poll, so one that has already passed gives timed_out even
    // when the descriptor is ready.
    if (std::chrono::steady_clock::now() >= deadline) return Wait::timed_out;
    pollfd p{fd, events, 0};
    int rc = ::poll(&p, 1, poll_timeout(deadline));
    // poll also reports POLLERR, POLLHUP and POLLNVAL, which nobody asks for in events. They count
    // as ready here, and the caller's next recv, send or getsockopt brings out the actual error.
    if (rc > 0) return Wait::ready;
    if (rc == 0) continue;  // the loop re-checks the deadline
    if (errno == EINTR) continue;
    return Wait::failed;
  }
}

// Waits until `fd` can be written; the error is ETIMEDOUT once the deadline
// passes, or that of the failed poll.
std::expected<void, FileError> wait_writable(int fd, Deadline deadline) {
  switch (wait_for(fd, POLLOUT, deadline)) {
    case Wait::ready:
      break;
    case Wait::timed_out:
      return std::unexpected(file_error(ETIMEDOUT));
    case Wait::failed:
      // errno is still the one poll set, because wait_for returns straight after the failure; a
      // call added in between could overwrite it.
      return std::unexpected(file_error(errno));
  }
  return {};
}

}  // namespace

std::expected<UniqueFd, FileError> listen_on_loopback(std::uint16_t port, int backlog) {
  UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd) return std::unexpected(file_error(errno));
  // Lets a new instance bind while connections of an ended one linger in
  // TIME_WAIT; on Linux it never allows two listeners on one port.
  int on = 1;
  (void)::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address = loopback_address(port);
  if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // errno is read while fd is still alive, so whatever its destructor does cannot change the
    // error reported.
    return std::unexpected(file_error(errno));
  }
  if (::listen(fd.get(), backlog) != 0) return std::unexpected(file_error(errno));
  return fd;
}

// After binding to port 0, this is how the caller learns which port the system picked.
std::expected<std::uint16_t, FileError> local_port(int socket_fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(socket_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return std::unexpected(file_error(errno));
  }
  return ntohs(address.sin_port);
}

std::expected<UniqueFd, FileError> accept_connection(int listener_fd) {
  for (;;) {
    int fd = ::accept4(listener_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) return UniqueFd(fd);
    // A signal only restarts the wait. Other errors go to the caller, including the one a listener
    // gives after stop_accepting.
    if (errno == EINTR) continue;
    return std::unexpected(file_error(errno));
  }
}

// The listener is shut down but not closed, so its descriptor number cannot be given to another
// file while a different thread is still using it in accept.
void stop_accepting(int listener_fd) { (void)::shutdown(listener_fd, SHUT_RDWR); }

void shut_down_connection(int socket_fd) { (void)::shutdown(socket_fd, SHUT_RDWR); }

std::expected<UniqueFd, FileError> connect_to_loopback(std::uint16_t port, std::chrono::milliseconds timeout) {
  const Deadline deadline = std::chrono::steady_clock::now() + timeout;
  // SOCK_NONBLOCK lets connect return at once so that the wait can be bounded by the deadline. The
  // socket stays non-blocking after it is returned; the reading and writing functions here work
  // with either kind.
  UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!fd) return std::unexpected(file_error(errno));
  sockaddr_in address = loopback_address(port);
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  // After EINTR the connection attempt goes on in the background just as after EINPROGRESS, so
  // both wait for its outcome instead of calling connect again.
  if (errno != EINPROGRESS && errno != EINTR) return std::unexpected(file_error(errno));
  if (auto writable = wait_writable(fd.get(), deadline); !writable) return std::unexpected(std::move(writable.error()));
  // Writable means that the attempt has ended, not that it succeeded. SO_ERROR holds the outcome,
  // for instance ECONNREFUSED when nobody listens on the port.
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) return std::unexpected(file_error(errno));
  if (error != 0) return std::unexpected(file_error(error));
  return fd;
}

ReadResult read_to_end(int socket_fd, Deadline deadline, std::size_t max_bytes) {
  // Bytes read before a time-out or a failure stay in the result, and after too_large it holds one
  // byte more than allowed; only ReadEnd::complete marks a whole message.
  ReadResult result;
  char buffer[4096];
  for (;;) {
    switch (wait_for(socket_fd, POLLIN, deadline)) {
      case Wait::ready:
        break;
      case Wait::timed_out:
        result.end = ReadEnd::timed_out;
        return result;
      case Wait::failed:
        result.end = ReadEnd::failed;
        return result;
    }
    // One byte more than allowed is enough to know that the request is too long.
    std::size_t room = std::min(sizeof buffer, max_bytes - result.bytes.size() + 1);
    // With max_bytes 10,000 and 8,192 bytes already read, room is 1,809: filling it proves the
    // excess without reading on. The subtraction cannot wrap, since the loop returns as soon as
    // the size passes the limit.
    ssize_t n = ::recv(socket_fd, buffer, room, MSG_DONTWAIT);
    if (n == 0) {
      result.end = ReadEnd::complete;
      return result;
    }
    if (n < 0) {
      // A wake-up does not promise data, so an empty read goes back to waiting under the same
      // deadline.
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      result.end = ReadEnd::failed;
      return result;
    }
    result.bytes.append(buffer, static_cast<std::size_t>(n));
    if (result.bytes.size() > max_bytes) {
      result.end = ReadEnd::too_large;
      return result;
    }
  }
}

std::expected<void, FileError> write_all(int socket_fd, std::string_view bytes, Deadline deadline) {
  while (!bytes.empty()) {
    // Sending is tried before waiting, so the deadline counts only once the socket's buffer is
    // full. MSG_DONTWAIT keeps a blocking socket from stalling here past the deadline.
    ssize_t n = ::send(socket_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return std::unexpected(file_error(errno));
    if (auto writable = wait_writable(socket_fd, deadline); !writable) return writable;
  }
  return {};
}

void shut_down_sending(int socket_fd) { (void)::shutdown(socket_fd, SHUT_WR); }

std::expected<UniqueFd, FileError> bind_loopback_listener(std::uint16_t port, int backlog) {
  UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd) return std::unexpected(file_error(errno));
  int on = 1;
  (void)::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address = loopback_address(port);
  // The second call runs only if the first succeeded, so errno belongs to whichever of the two
  // failed.
  if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd.get(), backlog) != 0) {
    return std::unexpected(file_error(errno));
  }
  return fd;
}

bool is_address_in_use(int error_number) { return error_number == EADDRINUSE; }

std::expected<UniqueFd, FileError> accept_within(int listener_fd, std::chrono::milliseconds wait, bool& accepted) {
  // An empty descriptor is a normal result here, so this flag is what tells the caller that a
  // connection was taken.
  accepted = false;
  pollfd p{listener_fd, POLLIN, 0};
  int rc = ::poll(&p, 1, static_cast<int>(wait.count()));
  if (rc < 0) {
    // A signal ends the wait early with "no connection" instead of starting the full wait again.
    if (errno == EINTR) return UniqueFd();
    return std::unexpected(file_error(errno));
  }
  if (rc == 0) return UniqueFd();
  int fd = ::accept4(listener_fd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd >= 0) {
    accepted = true;
    return UniqueFd(fd);
  }
  // EAGAIN can come only from a listener made non-blocking, see accept_without_blocking. On a
  // blocking one, accept4 would wait for the next client if the announced one had gone.
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return UniqueFd();
  return std::unexpected(file_error(errno));
}

// On Linux, accept also passes on network errors of the connection being taken, which say nothing
// about the listener itself. With EMFILE or ENFILE the connection stays queued, so an immediate
// retry meets the same error; is_descriptor_limit_error singles out these two.
bool is_transient_accept_error(int error_number) {
  switch (error_number) {
    case ECONNABORTED:
    case EPROTO:
    case EMFILE:
    case ENFILE:
    case ENOBUFS:
    case ENOMEM:
    case EPERM:
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
    case ETIMEDOUT:
      return true;
    default:
      return false;
  }
}

bool is_descriptor_limit_error(int error_number) { return error_number == EMFILE || error_number == ENFILE; }

std::size_t open_descriptor_limit() {
  rlimit limit{};
  // A failed query and an unlimited setting both answer 1,048,576, so callers can calculate with
  // the result.
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return static_cast<std::size_t>(1) << 20;
  return static_cast<std::size_t>(limit.rlim_cur);
}

std::size_t raise_open_descriptor_limit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != limit.rlim_max) {
    rlimit raised = limit;
    // A process may raise its soft limit up to the hard one without privileges. If this is
    // refused, the old limit stays and is what gets returned.
    raised.rlim_cur = limit.rlim_max;
    (void)::setrlimit(RLIMIT_NOFILE, &raised);
  }
  return open_descriptor_limit();
}

SomeRead read_some(int socket_fd, char* out, std::size_t size, Deadline deadline) {
  for (;;) {
    switch (wait_for(socket_fd, POLLIN, deadline)) {
      case Wait::ready:
        break;
      case Wait::timed_out:
        return {SomeEnd::timed_out, 0};
      case Wait::failed:
        return {SomeEnd::failed, 0};
    }
    ssize_t n = ::recv(socket_fd, out, size, MSG_DONTWAIT);
    if (n > 0) return {SomeEnd::data, static_cast<std::size_t>(n)};
    if (n == 0) return {SomeEnd::closed, 0};
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
    return {SomeEnd::failed, 0};
  }
}

std::expected<void, FileError> end_sending(int socket_fd) {
  if (::shutdown(socket_fd, SHUT_WR) != 0) return std::unexpected(file_error(errno));
  return {};
}

void accept_without_blocking(int listener_fd) {
  // The present flags are read first and kept, since F_SETFL replaces the whole set.
  const int flags = ::fcntl(listener_fd, F_GETFL);
  if (flags >= 0) (void)::fcntl(listener_fd, F_SETFL, flags | O_NONBLOCK);
}

void send_without_delay(int socket_fd) {
  int on = 1;
  (void)::setsockopt(socket_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

std::expected<void, FileError> wait_any_readable(const std::vector<int>& fds, Deadline deadline, std::vector<bool>& ready) {
  ready.assign(fds.size(), false);
  std::vector<pollfd> polled(fds.size());
  for (std::size_t i = 0; i < fds.size(); ++i) polled[i] = pollfd{fds[i], POLLIN, 0};
  for (;;) {
    const int rc = ::poll(polled.data(), polled.size(), poll_timeout(deadline));
    if (rc < 0 && errno == EINTR) continue;
    if (rc < 0) return std::unexpected(file_error(errno));
    // Errors and hang-ups mark an entry too, so the caller's next read finds them. A wait that
    // ends with nothing to read is a success with every entry false.
    for (std::size_t i = 0; i < fds.size(); ++i) ready[i] = polled[i].revents != 0;
    return {};
  }
}

SomeRead read_available(int socket_fd, char* out, std::size_t size) {
  for (;;) {
    const ssize_t n = ::recv(socket_fd, out, size, MSG_DONTWAIT);
    if (n > 0) return {SomeEnd::data, static_cast<std::size_t>(n)};
    if (n == 0) return {SomeEnd::closed, 0};
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return {SomeEnd::timed_out, 0};
    return {SomeEnd::failed, 0};
  }
}

PeerTook wait_until_peer_took_reply(int socket_fd, Deadline deadline) {
  for (;;) {
    // A reset from the peer marks the socket failed (POLLERR) and hung up.
    pollfd p{socket_fd, 0, 0};
    // With no events requested, poll still reports errors and hang-ups, and the zero time-out
    // makes this a mere look at the socket's state.
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLERR | POLLHUP)) != 0) return PeerTook::gone;
    int unacknowledged = 0;
    if (::ioctl(socket_fd, SIOCOUTQ, &unacknowledged) != 0) return PeerTook::unknown;
    // SIOCOUTQ counts bytes the peer's system has not acknowledged. Zero means that system took
    // the reply, not that the program behind it has read it.
    if (unacknowledged == 0) return PeerTook::received;
    if (std::chrono::steady_clock::now() >= deadline) return PeerTook::unknown;
    // The queue is looked at again every millisecond until it is empty, the connection breaks or
    // the deadline passes.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace nestkeep::platform
