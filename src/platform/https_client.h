#pragma once
// The one HTTPS client of the application (libcurl). Every request:
// - speaks HTTPS only, with the peer's certificate and host name checked
//   against the system's certificate store (or, in tests only, against the
//   test certificate authority named by NESTKEEP_TEST_CA_FILE);
// - takes proxies from the environment as libcurl does by default; the
//   proxy's answer to CONNECT is kept apart (a proxy's 200, 404 or 429 is
//   never taken for the service's; a failed tunnel is "no response");
// - follows no redirect: a 3xx answer comes back as it is;
// - is bounded by one time-out for the whole exchange.
// There is no switch that turns certificate checks off.
//
// An `HttpsClient` keeps its connection between requests; `https_send` uses a
// fresh client for one request (no connection reused).
#include <chrono>
#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nestkeep::platform {

struct HttpHeader {
  std::string name;
  std::string value;
};

// Status line and header fields of an answer, as received.
struct HttpsHead {
  long status = 0;
  std::vector<HttpHeader> headers;
  // The value of the first field with this name (compared without case).
  [[nodiscard]] std::optional<std::string> header(std::string_view name) const;
  // Content-Length when present and a plain decimal number.
  [[nodiscard]] std::optional<unsigned long long> content_length() const;
};

struct HttpsRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;             // absolute https URL
  std::vector<HttpHeader> headers;  // sent in this order
  std::string body;                 // POST body
  std::string user_agent;
  std::chrono::milliseconds timeout{15000};  // the whole exchange
  // When set, a body longer than this (declared or received) ends the
  // request with HttpsFailure::BodyTooLarge.
  std::optional<std::size_t> max_body_bytes;
  // Called once the final head has arrived, before the body is read; false
  // ends the request with HttpsFailure::HeadRefused.
  std::function<bool(const HttpsHead&)> accept_head;
};

struct HttpsResponse {
  HttpsHead head;
  std::string body;
  // libcurl's own measure of the whole transfer, in microseconds.
  long long transfer_us = 0;
};

enum class HttpsFailure {
  Setup,         // the client or the request could not be built
  NoResponse,    // no answer head arrived (connection, TLS, time-out, malformed URL)
  BodyRead,      // the head arrived but the body could not be read whole
  BodyTooLarge,  // max_body_bytes was passed
  HeadRefused,   // accept_head answered false
};

struct HttpsError {
  HttpsFailure kind = HttpsFailure::Setup;
  std::string detail;         // libcurl's description; never holds header values
  std::optional<HttpsHead> head;  // when the head had arrived
};

class HttpsClient {
 public:
  HttpsClient();
  ~HttpsClient();
  HttpsClient(const HttpsClient&) = delete;
  HttpsClient& operator=(const HttpsClient&) = delete;
  [[nodiscard]] std::expected<HttpsResponse, HttpsError> send(const HttpsRequest& request);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One request with a client of its own.
[[nodiscard]] std::expected<HttpsResponse, HttpsError> https_send(const HttpsRequest& request);

}  // namespace nestkeep::platform
