#pragma once
// The bridge host's HTTP/1.1 server on 127.0.0.1.
//
// Every connection has a thread of its own, so a slow client only ever holds
// up itself; at most `max_connections` are open, and beyond that the oldest
// connection still waiting for a request head is closed. A request's head
// must arrive whole within `head_deadline` (idle time between requests
// included) and its body within `body_deadline`. Once the head is read the
// caller's `check_head` decides whether the body is wanted at all: a refusal
// is answered at once and the connection closed without reading the body.
// A body is read into one buffer of its announced size (Content-Length; a
// chunked body is refused), and its memory goes back to the system after
// the answer. Answers carry their length and are never compressed; a
// streamed answer (server-sent events) ends its connection.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/unique_fd.h"

namespace nestkeep::bridge_host {

struct HttpRequest {
  std::string method;
  std::string target;  // as sent: path and query
  std::string path;    // the target up to '?'
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  std::string body;

  // The value of the first header of that name (lower case), or nothing.
  std::optional<std::string_view> header(std::string_view lower_name) const;
  // The percent-decoded value of a query parameter, or nothing.
  std::optional<std::string> query_parameter(std::string_view name) const;
};

struct HttpResponse {
  int status = 200;
  std::string content_type = "text/plain";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // When set, the answer is a stream: the head goes out without a length,
  // then this runs with a writer (false once the client has gone) until it
  // returns; the connection then closes.
  std::function<void(const std::function<bool(std::string_view)>& write)> stream;
};

struct HttpLimits {
  std::chrono::milliseconds head_deadline{10'000};
  std::chrono::milliseconds body_deadline{60'000};
  std::chrono::milliseconds write_deadline{60'000};
  std::size_t max_head_bytes = 64 * 1024;
  std::uint64_t max_body_bytes = 1ull << 30;
  std::size_t max_connections = 256;
};

struct HttpHandlers {
  // Answers a refusal to send at once (the body stays unread and the
  // connection closes), or nothing to read the body and handle the request.
  std::function<std::optional<HttpResponse>(const HttpRequest&)> check_head;
  std::function<HttpResponse(HttpRequest&)> handle;
};

class HttpServer {
 public:
  // Binds 127.0.0.1 on a free port.
  static std::optional<HttpServer> bind(HttpLimits limits);
  std::uint16_t port() const { return port_; }
  // Accepts connections until the process ends.
  [[noreturn]] void serve(HttpHandlers handlers);

  struct Connections;

 private:
  HttpServer(platform::UniqueFd listener, std::uint16_t port, HttpLimits limits)
      : listener_(std::move(listener)), port_(port), limits_(limits) {}
  platform::UniqueFd listener_;
  std::uint16_t port_ = 0;
  HttpLimits limits_;
};

// The reason phrase of the status codes the host uses.
std::string_view status_text(int status);

}  // namespace nestkeep::bridge_host
