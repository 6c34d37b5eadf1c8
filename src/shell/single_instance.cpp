#include "shell/single_instance.h"

#include <charconv>
#include <algorithm>
#include <atomic>
#include <deque>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "files/base64.h"
#include "files/paths.h"
#include "platform/loopback_listener.h"
#include "platform/peer_credentials.h"
#include "bridge/json.h"
#include "text/utf8.h"

namespace nestkeep::shell {
namespace {

constexpr int kBacklog = 128;
constexpr std::size_t kMaxReplyBytes = 1024;

// Decodes one UTF-8 character at the start of valid UTF-8 text.
char32_t first_code_point(std::string_view s, std::size_t& length) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) {
    length = 1;
    return b0;
  }
  length = b0 >= 0xf0 ? 4 : b0 >= 0xe0 ? 3 : 2;
  char32_t code = b0 & (0x7f >> length);
  for (std::size_t k = 1; k < length && k < s.size(); ++k) code = (code << 6) | (static_cast<unsigned char>(s[k]) & 0x3f);
  return code;
}

// Decodes the last UTF-8 character of valid UTF-8 text.
char32_t last_code_point(std::string_view s, std::size_t& length) {
  std::size_t start = s.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xc0) == 0x80) --start;
  return first_code_point(s.substr(start), length);
}

bool is_unicode_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

}  // namespace

std::uint16_t single_instance_port() {
  const char* text = std::getenv("NESTKEEP_TEST_SINGLE_INSTANCE_PORT");
  if (text == nullptr || *text == '\0') return kSingleInstancePort;
  unsigned value = 0;
  std::string_view s(text);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value == 0 || value > 65535) return kSingleInstancePort;
  return static_cast<std::uint16_t>(value);
}

std::string_view trim_unicode_white_space(std::string_view text) {
  std::size_t length = 0;
  while (!text.empty() && is_unicode_white_space(first_code_point(text, length))) text.remove_prefix(length);
  while (!text.empty() && is_unicode_white_space(last_code_point(text, length))) text.remove_suffix(length);
  return text;
}

std::optional<std::string> startup_file_argument(const std::vector<std::string>& command_line) {
  for (std::size_t i = 1; i < command_line.size(); ++i) {
    if (files::is_vorevi_file_path(command_line[i])) return command_line[i];
  }
  return std::nullopt;
}

std::optional<std::string> absolute_startup_path(const std::string& path) {
  std::error_code ec;
  auto absolute = std::filesystem::absolute(std::filesystem::path(path), ec);
  if (ec) return std::nullopt;
  return absolute.string();
}

bool hand_off_to_running_instance(const std::string& path) {
  return hand_off_to_running_instance(path, single_instance_port(), std::chrono::seconds(2));
}

bool hand_off_to_running_instance(const std::string& path, std::uint16_t port, std::chrono::milliseconds reply_wait) {
  // The connection itself is bounded too: a listener whose backlog is full
  // would otherwise keep this start waiting for minutes.
  auto connection = platform::connect_to_loopback(port, reply_wait);
  if (!connection) return false;
  // The path goes only to a listener of this same user: another user of the
  // machine who took the port first would learn it, and could keep the
  // document from opening by answering "OK".
  if (!platform::listening_end_is_current_user(connection->get())) {
    std::cerr << "Nestkeep: the listener on 127.0.0.1:" << port
              << " does not belong to this user (or its owner could not be checked); the document is not handed "
                 "over and this start opens its own window"
              << std::endl;
    return false;
  }
  const std::string absolute = absolute_startup_path(path).value_or(path);
  const std::string text = files::path_to_display_string(absolute);
  const std::string request =
      files::base64_encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) + "\n";
  const auto deadline = std::chrono::steady_clock::now() + reply_wait;
  if (!platform::write_all(connection->get(), request, deadline)) return false;
  platform::shut_down_sending(connection->get());
  auto reply = platform::read_to_end(connection->get(), deadline, kMaxReplyBytes);
  if (reply.end != platform::ReadEnd::complete || !text::is_valid_utf8(reply.bytes)) return false;
  return trim_unicode_white_space(reply.bytes) == "OK";
}

std::optional<std::string> accepted_hand_off_path(std::string_view request) {
  if (!text::is_valid_utf8(request)) return std::nullopt;
  const std::string_view trimmed = trim_unicode_white_space(request);
  // Base64 of the path, or (from older or simpler clients) the path itself.
  std::string path = files::decode_dialog_path(trimmed).value_or(std::string(trimmed));
  if (!files::is_vorevi_file_path(path)) return std::nullopt;
  // No file name holds a NUL byte; the system would stop reading the path
  // there and look at another file than the one named.
  if (path.find('\0') != std::string::npos) return std::nullopt;
  // A document is a regular file (links are followed); folders, devices and
  // pipes are refused, since reading them would fail or never end.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(path), ec) || ec) return std::nullopt;
  return files::path_to_display_string(path);
}

// --- The listener ------------------------------------------------------------

struct SingleInstanceListener::State {
  State(platform::UniqueFd fd, bridge::AppHandle& a, SingleInstanceLimits l) : listener(std::move(fd)), app(a), limits(l) {}
  platform::UniqueFd listener;
  bridge::AppHandle& app;
  const SingleInstanceLimits limits;
  std::atomic<bool> stopping{false};
};

namespace {

using State = SingleInstanceListener::State;
using Clock = std::chrono::steady_clock;

// How long the loop sleeps at most, so that a stop is seen promptly.
constexpr auto kLongestWait = std::chrono::milliseconds(100);
// Connections taken from the backlog in one turn of the loop.
constexpr int kAcceptsPerTurn = 256;
// Time for a client's socket to take the "OK".
constexpr auto kReplyWait = std::chrono::milliseconds(500);

// A connection being read, oldest first in the loop's list.
struct OpenConnection {
  platform::UniqueFd fd;
  std::string bytes;
  Clock::time_point deadline;
};

// A complete request: checked, answered "OK", and delivered only once the
// client's socket took the answer, so that a client that has gone away (and
// opens its own window) never has its document opened here as well.
void serve_request(State& state, const OpenConnection& connection) {
  auto path = accepted_hand_off_path(connection.bytes);
  if (!path) return;
  // Only this user's own processes may hand over a document. Checked once the
  // request is complete, so that idle connections cost no look-up.
  if (!platform::peer_is_current_user(connection.fd.get())) return;
  const auto reply_deadline = std::min(connection.deadline, Clock::now() + kReplyWait);
  if (!platform::write_all(connection.fd.get(), "OK", reply_deadline)) return;
  if (platform::wait_until_peer_took_reply(connection.fd.get(), reply_deadline) != platform::PeerTook::received) return;
  state.app.present_main_window();
  state.app.emit_event(kStartupWealthFileEvent, Json(*path));
}

// Takes every waiting connection; beyond the limit the oldest open ones are
// closed first, so that a flood of idle connections never keeps out a real one.
// Answers how many were taken (they are the last ones of `open`).
std::size_t accept_waiting(State& state, std::deque<OpenConnection>& open) {
  const std::size_t limit = std::max<std::size_t>(1, state.limits.max_open_connections);
  std::size_t taken = 0;
  for (int n = 0; n < kAcceptsPerTurn; ++n) {
    bool accepted = false;
    auto connection = platform::accept_within(state.listener.get(), std::chrono::milliseconds(0), accepted);
    if (!connection || !accepted) break;
    taken = std::min(taken + 1, limit);
    while (open.size() >= limit) open.pop_front();
    open.push_back(OpenConnection{std::move(*connection), std::string(), Clock::now() + state.limits.request_deadline});
  }
  return taken;
}

enum class Progress { reading, done };

// Reads what has arrived. A complete request (the client ended its sending
// side) is served; anything else that ends the reading (too long, failed) is
// closed without a reply.
Progress read_connection(State& state, OpenConnection& connection) {
  char buffer[4096];
  for (;;) {
    const std::size_t room = std::min(sizeof buffer, state.limits.max_request_bytes - connection.bytes.size() + 1);
    const auto read = platform::read_available(connection.fd.get(), buffer, room);
    switch (read.end) {
      case platform::SomeEnd::data:
        connection.bytes.append(buffer, read.count);
        if (connection.bytes.size() > state.limits.max_request_bytes) return Progress::done;
        continue;
      case platform::SomeEnd::timed_out:
        return Progress::reading;
      case platform::SomeEnd::closed:
        serve_request(state, connection);
        return Progress::done;
      case platform::SomeEnd::failed:
        return Progress::done;
    }
  }
}

void single_instance_loop(const std::shared_ptr<State>& state) {
  std::deque<OpenConnection> open;
  std::vector<int> fds;
  std::vector<bool> ready;
  while (!state->stopping.load()) {
    // A stalled client is closed without a reply at its deadline.
    const auto now = Clock::now();
    std::erase_if(open, [&](const OpenConnection& c) { return c.deadline <= now; });
    auto wake = now + kLongestWait;
    fds.assign(1, state->listener.get());
    for (const auto& c : open) {
      fds.push_back(c.fd.get());
      wake = std::min(wake, c.deadline);
    }
    if (!platform::wait_any_readable(fds, wake, ready)) continue;
    if (state->stopping.load()) return;
    // Connections first, so that the new ones below are not yet counted.
    std::vector<bool> done(open.size(), false);
    for (std::size_t i = 0; i < open.size(); ++i) {
      if (ready[i + 1]) done[i] = read_connection(*state, open[i]) == Progress::done;
    }
    std::size_t i = 0;
    std::erase_if(open, [&](const OpenConnection&) { return done[i++]; });
    if (ready[0]) {
      const std::size_t taken = accept_waiting(*state, open);
      // A client usually sends its whole request at once: read it right away,
      // before newer connections could push it out.
      for (std::size_t k = open.size() - taken; k < open.size();) {
        if (read_connection(*state, open[k]) == Progress::done) open.erase(open.begin() + static_cast<long>(k));
        else ++k;
      }
    }
  }
}

}  // namespace

SingleInstanceListener::SingleInstanceListener(std::shared_ptr<State> state, std::thread accept_thread, std::uint16_t port)
    : state_(std::move(state)), accept_thread_(std::move(accept_thread)), port_(port) {}

SingleInstanceListener::SingleInstanceListener(SingleInstanceListener&& other) noexcept
    : state_(std::move(other.state_)), accept_thread_(std::move(other.accept_thread_)), port_(other.port_) {}

std::expected<SingleInstanceListener, std::string> SingleInstanceListener::start(bridge::AppHandle& app, std::uint16_t port,
                                                                                SingleInstanceLimits limits) {
  auto listener = platform::listen_on_loopback(port, kBacklog);
  if (!listener) return std::unexpected(std::move(listener.error().message));
  auto bound = platform::local_port(listener->get());
  if (!bound) return std::unexpected(std::move(bound.error().message));
  // The loop polls before it accepts; a client gone in between never blocks it.
  platform::accept_without_blocking(listener->get());
  auto state = std::make_shared<State>(std::move(*listener), app, limits);
  std::thread thread([state] { single_instance_loop(state); });  // throws std::system_error when no thread can start
  return SingleInstanceListener(std::move(state), std::move(thread), *bound);
}

void SingleInstanceListener::detach() {
  if (accept_thread_.joinable()) accept_thread_.detach();
  state_.reset();
}

SingleInstanceListener::~SingleInstanceListener() {
  if (!state_) return;
  state_->stopping.store(true);
  platform::stop_accepting(state_->listener.get());
  if (accept_thread_.joinable()) accept_thread_.join();
}

bool start_single_instance_listener(bridge::AppHandle& app) {
  try {
    auto listener = SingleInstanceListener::start(app, single_instance_port());
    if (!listener) return false;  // another instance holds the port
    listener->detach();
    return true;
  } catch (const std::system_error& e) {
    std::cerr << "Nestkeep: unable to start the single-instance listener thread: " << e.what() << std::endl;
    std::_Exit(101);
  }
}

}  // namespace nestkeep::shell
