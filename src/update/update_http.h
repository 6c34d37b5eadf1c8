#pragma once
// The updater's HTTPS GET (libcurl): certificate and host name always
// checked (the test CA of NESTKEEP_TEST_CA_FILE in tests), https only, no
// redirect followed, a connect time-out, and a stall time-out: when no byte
// arrives for that long, the request ends, however long it has run.
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>

namespace nestkeep::update {

struct UpdateHttpRequest {
  std::string url;
  std::string accept;  // Accept header; empty: none
  std::chrono::milliseconds connect_timeout{15000};
  std::chrono::milliseconds stall_timeout{15000};
  std::chrono::milliseconds total_timeout{0};  // 0: none
};

struct UpdateHttpHead {
  long status = 0;
  std::optional<std::uint64_t> content_length;
};

enum class UpdateHttpFailure { Setup, Unreachable, Stalled, Refused };

// `on_head` sees the final head before the body (false ends the request with
// Refused); `on_body` the body in pieces (false: Refused).
std::expected<UpdateHttpHead, UpdateHttpFailure> update_http_get(
    const UpdateHttpRequest& request, const std::function<bool(const UpdateHttpHead&)>& on_head,
    const std::function<bool(const char*, std::size_t)>& on_body);

}  // namespace nestkeep::update
