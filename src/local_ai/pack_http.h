#pragma once
// The blocking HTTPS client of the pack catalog and downloads (libcurl).
// Certificates are always verified: against the system's store, or, in tests,
// against the CA file named by NESTKEEP_TEST_CA_FILE.
#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nestkeep::local_ai {

struct HttpGetRequest {
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string user_agent;            // empty: none
  long total_timeout_seconds = 0;    // whole exchange; 0: none
  long idle_timeout_seconds = 0;     // connecting, and each wait for more data; 0: none
  int max_redirects = 0;             // followed only to the same scheme, host and port
};

struct HttpHead {
  long status = 0;
  std::optional<std::uint64_t> content_length;
  std::map<std::string, std::string> headers;  // lower-case names; the last value of a repeated header
};

enum class HttpFailure { Transport, Aborted, ClientBuild };

// GETs the URL. `on_head` sees the final answer's head before its body (it
// may refuse it: false aborts the transfer); `on_body` receives the body in
// pieces (false aborts). Redirect answers are followed as configured and never
// reach the callbacks.
std::expected<HttpHead, HttpFailure> http_get(const HttpGetRequest& request,
                                              const std::function<bool(const HttpHead&)>& on_head,
                                              const std::function<bool(const char*, std::size_t)>& on_body);

}  // namespace nestkeep::local_ai
