/*
 * Serves HTTP/1.1 over loopback TCP sockets with one detached thread per connection. The accept
 * loop records each connection in a registry under a mutex and starts a thread, which reads a
 * head, parses it, asks the caller's check_head, reads the body, calls handle and writes the
 * answer, then repeats until the connection is to close. Bytes read past one head stay buffered
 * for the body or the next request. The registry lets the accept loop shut down an idle connection
 * when the limit is reached, so descriptors are listed, shut down and closed under its lock.
 */
#include "http_server.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "config/asset_protocol.h"
#include "platform/loopback_listener.h"

namespace nestkeep::bridge_host {
namespace {

using Clock = std::chrono::steady_clock;

// Above this size a request body or an answer hands its memory back to the
// system once the answer is out, so that repeated large calls never keep it.
constexpr std::size_t kLargeTransfer = 8u << 20;

// Changes only the ASCII letters A to Z, whatever the locale; other bytes pass through.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The result points into the caller's text, so it must be copied if it is to outlive it.
std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The head's lines: "METHOD target HTTP/1.x", then "Name: value" lines.
bool parse_head(std::string_view head, HttpRequest& request, bool& http10) {
  std::size_t end = head.find("\r\n");
  const std::string_view line = head.substr(0, end);
  // The target is what lies between the first and the last space. For "GET /x HTTP/1.1" a is 3 and
  // b is 6, giving the two characters "/x"; a line with a single space has a equal to b and is
  // refused.
  const std::size_t a = line.find(' ');
  const std::size_t b = line.rfind(' ');
  if (a == std::string_view::npos || b == a) return false;
  request.method = std::string(line.substr(0, a));
  request.target = std::string(line.substr(a + 1, b - a - 1));
  const std::string_view version = line.substr(b + 1);
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return false;
  http10 = version == "HTTP/1.0";
  // Only a target starting with a slash is accepted; an absolute URL or "*" makes the head
  // malformed.
  if (request.target.empty() || request.target[0] != '/') return false;
  request.path = request.target.substr(0, request.target.find('?'));
  // read_head leaves the last field's line break in place, and the loop ends there: in "GET /
  // HTTP/1.1", "Host: x", each with its break, end goes from 14 to 23, and 25 is no longer below
  // the size of 25.
  while (end != std::string_view::npos && end + 2 < head.size()) {
    const std::size_t start = end + 2;
    end = head.find("\r\n", start);
    const std::string_view field = head.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (field.empty()) break;
    const std::size_t colon = field.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    // Names are stored in lower case because header() compares them exactly. Repeated fields are
    // kept in order of arrival.
    request.headers.emplace_back(lower(field.substr(0, colon)), std::string(trim(field.substr(colon + 1))));
  }
  return true;
}

// Without a length the client can tell the end of the body only by the connection closing, so
// stream() leaves it out and passes close as true.
std::string response_head(const HttpResponse& response, std::optional<std::size_t> length, bool close) {
  std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + std::string(status_text(response.status)) + "\r\n";
  head += "Content-Type: " + response.content_type + "\r\n";
  for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
  if (length) head += "Content-Length: " + std::to_string(*length) + "\r\n";
  if (close) head += "Connection: close\r\n";
  head += "\r\n";
  return head;
}

HttpResponse plain(int status, std::string text) {
  HttpResponse response;
  response.status = status;
  response.body = std::move(text);
  return response;
}

}  // namespace

// The view points into this request's headers and holds only while they stay unchanged.
std::optional<std::string_view> HttpRequest::header(std::string_view lower_name) const {
  for (const auto& [name, value] : headers) {
    if (name == lower_name) return std::string_view(value);
  }
  return std::nullopt;
}

std::optional<std::string> HttpRequest::query_parameter(std::string_view name) const {
  const std::size_t q = target.find('?');
  if (q == std::string::npos) return std::nullopt;
  std::string_view query = std::string_view(target).substr(q + 1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const std::size_t eq = pair.find('=');
    // The name is compared as sent, without decoding, and the first match wins. In "?a&token=x"
    // the pair "a" has no equals sign, so asking for "a" gives an empty string rather than
    // nothing.
    if (pair.substr(0, eq) == name) {
      return eq == std::string_view::npos ? std::string() : config::percent_decode_lossy(pair.substr(eq + 1));
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

std::string_view status_text(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    default: return "Status";
  }
}

// The open connections, oldest first, for closing the oldest idle one.
struct HttpServer::Connections {
  // Shared by the connection's thread and the accept loop. The descriptor here is only a number
  // for shutting down; a UniqueFd owns it.
  struct Entry {
    int fd = -1;
    bool awaiting_head = true;
  };
  std::mutex mutex;
  std::list<std::shared_ptr<Entry>> open;
};

namespace {

using Entry = HttpServer::Connections::Entry;

// Runs one connection on its own thread. It keeps references to the limits and handlers, which
// must outlive run(), and it never closes the descriptor itself: returning from run() lets the
// thread do so.
class ConnectionRun {
 public:
  ConnectionRun(int fd, const HttpLimits& limits, const HttpHandlers& handlers, HttpServer::Connections& registry,
                std::shared_ptr<Entry> entry)
      : fd_(fd), limits_(limits), handlers_(handlers), registry_(registry), entry_(std::move(entry)) {}

  void run() {
    for (;;) {
      // While this is set the accept loop may shut the connection down to make room; clearing it
      // after the head protects a request in progress.
      set_awaiting_head(true);
      HttpRequest request;
      bool http10 = false;
      const auto head = read_head();
      if (!head) return;
      set_awaiting_head(false);
      if (!parse_head(*head, request, http10)) return send_and_close(plain(400, "malformed request"));
      if (request.header("transfer-encoding")) return send_and_close(plain(501, "chunked bodies are not accepted"));
      // Stays 0 when there is no Content-Length, and read_body then succeeds without touching the
      // socket.
      std::uint64_t length = 0;
      if (auto text = request.header("content-length")) {
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), length);
        // The whole value must be digits that fit 64 bits: "12a" stops early, while "-1", an empty
        // value and an overflow set an error.
        if (ec != std::errc() || end != text->data() + text->size()) return send_and_close(plain(400, "bad length"));
      }
      // Asked before the size limit, so a caller's refusal takes precedence over 413.
      if (auto refusal = handlers_.check_head(request)) return send_and_close(std::move(*refusal));
      if (length > limits_.max_body_bytes) return send_and_close(plain(413, "body too large"));
      if (!read_body(request, static_cast<std::size_t>(length))) return;
      HttpResponse response = handlers_.handle(request);
      const bool large = request.body.size() >= kLargeTransfer || response.body.size() >= kLargeTransfer;
      // Swapping with an empty string releases the memory, which clear() would keep, before a
      // possibly slow write of the answer.
      std::string().swap(request.body);
      const auto connection = request.header("connection");
      const bool close = http10 || (connection && lower(*connection) == "close");
      if (response.stream) return stream(response);
      const bool sent = send(response, close);
      if (large) {
        std::string().swap(response.body);
        ::malloc_trim(0);
      }
      if (!sent || close) return;
    }
  }

 private:
  void set_awaiting_head(bool value) {
    std::lock_guard lock(registry_.mutex);
    entry_->awaiting_head = value;
  }

  // Reads up to the empty line that ends the head; the bytes after it stay
  // in pending_ for the body. Nothing once the deadline passes, the head
  // grows too long or the connection ends.
  std::optional<std::string> read_head() {
    const auto deadline = Clock::now() + limits_.head_deadline;
    std::size_t scanned = 0;
    for (;;) {
      // The search resumes three bytes back because the four-byte terminator may be split between
      // reads. If 100 bytes end in its first three, it starts at 97 and finds the terminator once
      // the next byte arrives.
      const std::size_t end = pending_.find("\r\n\r\n", scanned > 3 ? scanned - 3 : 0);
      if (end != std::string::npos) {
        std::string head = pending_.substr(0, end + 2);
        pending_.erase(0, end + 4);
        return head;
      }
      scanned = pending_.size();
      // Tested only while the terminator is missing, so body bytes that came with a complete head
      // do not count against the limit.
      if (pending_.size() > limits_.max_head_bytes) {
        send_and_close(plain(431, "head too large"));
        return std::nullopt;
      }
      char buffer[8192];
      const auto read = platform::read_some(fd_, buffer, sizeof buffer, deadline);
      if (read.end != platform::SomeEnd::data) return std::nullopt;
      pending_.append(buffer, read.count);
    }
  }

  bool read_body(HttpRequest& request, std::size_t length) {
    // Fixed once for the whole body, so a client sending a few bytes at a time does not extend it.
    const auto deadline = Clock::now() + limits_.body_deadline;
    std::string& body = request.body;
    const std::size_t from_pending = std::min(length, pending_.size());
    bool ok = true;
    // Room after the body for a JSON reader's padding, so that a large call
    // is read where it lies.
    body.reserve(length + 64);
    // Fills the string in place without zeroing it first. Bytes already buffered go in first, then
    // the socket supplies the rest; the returned count becomes the string's size.
    body.resize_and_overwrite(length, [&](char* data, std::size_t) {
      std::copy_n(pending_.data(), from_pending, data);
      std::size_t used = from_pending;
      while (used < length) {
        const auto read = platform::read_some(fd_, data + used, length - used, deadline);
        if (read.end != platform::SomeEnd::data) {
          ok = false;
          break;
        }
        used += read.count;
      }
      return used;
    });
    pending_.erase(0, from_pending);
    if (!ok) std::string().swap(body);
    return ok;
  }

  bool send(const HttpResponse& response, bool close) {
    const auto deadline = Clock::now() + limits_.write_deadline;
    std::string head = response_head(response, response.body.size(), close);
    // A small answer goes out in one write, head and body together.
    if (response.body.size() <= 64 * 1024) return static_cast<bool>(platform::write_all(fd_, head + response.body, deadline));
    // A large body is written separately to avoid copying it into a joined string; both writes
    // share one deadline.
    if (!platform::write_all(fd_, head, deadline)) return false;
    return static_cast<bool>(platform::write_all(fd_, response.body, deadline));
  }

  // Only announces the close; the caller must then leave run() for it to happen.
  void send_and_close(const HttpResponse& response) { (void)send(response, true); }

  void stream(const HttpResponse& response) {
    if (!platform::write_all(fd_, response_head(response, std::nullopt, true), Clock::now() + limits_.write_deadline)) {
      return;
    }
    // Each piece gets a fresh write deadline, so a stream may last indefinitely. A false result
    // tells the producer to stop, and the event stream then requeues its undelivered event.
    response.stream([this](std::string_view bytes) {
      return static_cast<bool>(platform::write_all(fd_, bytes, Clock::now() + limits_.write_deadline));
    });
  }

  int fd_;
  const HttpLimits& limits_;
  const HttpHandlers& handlers_;
  HttpServer::Connections& registry_;
  std::shared_ptr<Entry> entry_;
  // Bytes received but not yet consumed, kept across requests so that one sent early is not lost.
  std::string pending_;
};

}  // namespace

std::optional<HttpServer> HttpServer::bind(HttpLimits limits) {
  auto listener = platform::bind_loopback_listener(0, 512);
  if (!listener) return std::nullopt;
  auto port = platform::local_port(listener->get());
  if (!port) return std::nullopt;
  return HttpServer(std::move(*listener), *port, limits);
}

void HttpServer::serve(HttpHandlers handlers) {
  // Shared with the connection threads, which may outlive nothing: the
  // server runs until the process ends.
  static Connections registry;
  // One set of handlers serves all connection threads, so they can be called concurrently.
  const auto shared_handlers = std::make_shared<const HttpHandlers>(std::move(handlers));
  const HttpLimits limits = limits_;
  for (;;) {
    auto connection = platform::accept_connection(listener_.get());
    if (!connection) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // out of descriptors and the like
      continue;
    }
    platform::send_without_delay(connection->get());
    auto entry = std::make_shared<Entry>();
    entry->fd = connection->get();
    {
      std::lock_guard lock(registry.mutex);
      if (registry.open.size() >= limits.max_connections) {
        auto idle = std::find_if(registry.open.begin(), registry.open.end(),
                                 [](const auto& e) { return e->awaiting_head; });
        if (idle == registry.open.end()) continue;  // all busy: the new one is closed
        // Shut down rather than closed, since the descriptor belongs to the other thread, which
        // closes it and removes its entry once its read ends.
        platform::shut_down_connection((*idle)->fd);
        (*idle)->awaiting_head = false;  // shut down once
      }
      registry.open.push_back(entry);
    }
    // Shared so that the catch below still holds the descriptor when the thread cannot be started.
    auto fd = std::make_shared<platform::UniqueFd>(std::move(*connection));
    try {
      std::thread([fd, entry, shared_handlers, limits] {
        ConnectionRun(fd->get(), limits, *shared_handlers, registry, entry).run();
        std::lock_guard lock(registry.mutex);
        registry.open.remove(entry);
        fd->reset();  // closed under the lock: never shut down once reused
      }).detach();
    } catch (const std::system_error&) {
      std::lock_guard lock(registry.mutex);
      registry.open.remove(entry);
      fd->reset();
    }
  }
}

}  // namespace nestkeep::bridge_host
