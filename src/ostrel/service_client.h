#pragma once
// The one place where the back end talks to the maker's market-data service:
// one GET per call with a client of its own (no connection reused, nothing
// cached or retried), the headers `Accept` and `X-Nestkeep` and the user
// agent "Nestkeep", bounded by one time-out for the whole exchange.
//
// Error texts (the only ones besides the commands' refusal texts):
//   "OSTREL_SERVICE_UNAVAILABLE"  no answer (connection, TLS, time-out, bad
//                                 URL), a status other than 404/429 from 400
//                                 to 599, a redirect (never followed), or an
//                                 image of another type or outside 1..5 MiB
//   "OSTREL_RESULT_NOT_FOUND"     status 404
//   "OSTREL_RATE_LIMITED"         status 429
//   "Nestkeep Ostrel response could not be read"  a JSON body that could not
//                                 be read whole (a stalled body included)
#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "platform/https_client.h"

namespace nestkeep::ostrel {

inline constexpr const char* kServiceUnavailable = "OSTREL_SERVICE_UNAVAILABLE";
inline constexpr const char* kResultNotFound = "OSTREL_RESULT_NOT_FOUND";
inline constexpr const char* kRateLimited = "OSTREL_RATE_LIMITED";
inline constexpr const char* kResponseUnreadable = "Nestkeep Ostrel response could not be read";
inline constexpr std::size_t kMaxImageBytes = 5'242'880;
// A JSON answer longer than this (declared or received) is not read on: it
// fails as an unreadable answer instead of growing in memory without end.
inline constexpr std::size_t kMaxJsonAnswerBytes = 16u * 1024 * 1024;

// The market-data service base: the service API base followed by "/nestkeep".
std::string market_data_base();

// 15 s; tests may shorten it with NESTKEEP_TEST_SERVICE_TIMEOUT_MS.
std::chrono::milliseconds service_request_timeout();

// The GET with the service headers; a status from 400 to 599 (and a redirect)
// is an error text. `request` may carry a body limit and a head check.
// `client` keeps a connection between calls (benchmarks); the commands pass
// none, so every call has a client and a connection of its own.
std::expected<platform::HttpsResponse, std::string> send_service_request(platform::HttpsRequest request,
                                                                         std::string_view accept,
                                                                         platform::HttpsClient* client = nullptr);
// The whole body as text (see decode_body_text); a body above
// kMaxJsonAnswerBytes gives kResponseUnreadable.
std::expected<std::string, std::string> read_service_json(const std::string& url, platform::HttpsClient* client = nullptr);
// The image as "data:<type>;base64,<body>".
std::expected<std::string, std::string> read_service_image(const std::string& url, std::string_view default_type);

// Pure steps, shared with tests.
// The image type of a Content-Type value (nullopt: no header): the part
// before the first ";" as it stands when the value holds only visible ASCII
// and tabs, else the default; nothing when that type is not accepted.
std::optional<std::string> image_type_of(const std::optional<std::string>& content_type, std::string_view default_type);
// The body decoded by the charset the Content-Type names: UTF-8 when it names
// none or one this client does not know; ISO-8859-1, US-ASCII and
// windows-1252 are mapped to UTF-8. Undecodable bytes become U+FFFD.
std::string decode_body_text(std::string_view body, const std::optional<std::string>& content_type);

}  // namespace nestkeep::ostrel
