/*
 * Sends GET requests to the market-data service and turns the outcome into text, a data URL or one
 * of the fixed error texts. read_service_json and read_service_image set the address and body
 * limit, then hand the request to send_service_request, which adds the common headers and time-out
 * and sorts failures by status and kind. On success the JSON reader decodes the body by its
 * charset, while the image reader checks the type on the head and encodes the bytes as Base64. No
 * state is kept here between calls.
 */
#include "ostrel/service_client.h"

#include <cstdlib>
#include <span>

#include "config/service_endpoints.h"
#include "files/base64.h"
#include "text/utf8.h"

namespace nestkeep::ostrel {
namespace {

using platform::HttpsFailure;

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Called for 400 to 599; statuses other than 404 and 429 share one text.
std::string status_error(long status) {
  if (status == 404) return kResultNotFound;
  if (status == 429) return kRateLimited;
  return kServiceUnavailable;
}

// Picks the length by the size of `cp`: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC. The value
// itself is not checked.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}


// windows-1252 bytes 0x80 to 0x9F (0 where the encoding leaves a byte unassigned,
// read as the C1 control of the same number as the WHATWG index does).
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<std::string> charset_of(const std::optional<std::string>& content_type) {
  if (!content_type) return std::nullopt;
  std::string lower = lower_ascii(*content_type);
  auto pos = lower.find("charset=");
  if (pos == std::string::npos) return std::nullopt;
  // Eight is the length of "charset=". The value ends at the next ";" and loses trailing blanks
  // before the quotes are tested, so a header ending in charset="UTF-8" gives utf-8. The labels
  // compared later are in small letters for this reason.
  std::string value = lower.substr(pos + 8);
  value = value.substr(0, value.find(';'));
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::string market_data_base() { return config::service_api_base() + "/nestkeep"; }

std::chrono::milliseconds service_request_timeout() {
  // Read on each call, so a test can change it between requests. Text without a leading number
  // gives 0, and values outside 1 to 15000 are ignored, so the variable cannot lengthen the limit.
  if (const char* v = std::getenv("NESTKEEP_TEST_SERVICE_TIMEOUT_MS")) {
    long ms = std::strtol(v, nullptr, 10);
    if (ms > 0 && ms <= 15000) return std::chrono::milliseconds(ms);
  }
  return std::chrono::seconds(15);
}

std::string decode_body_text(std::string_view body, const std::optional<std::string>& content_type) {
  auto charset = charset_of(content_type);
  if (charset && (*charset == "iso-8859-1" || *charset == "latin1" || *charset == "us-ascii" ||
                  *charset == "windows-1252" || *charset == "cp1252" || *charset == "ascii")) {
    // WHATWG Encoding: these labels all name windows-1252.
    std::string out;
    out.reserve(body.size());
    for (char c : body) {
      auto b = static_cast<unsigned char>(c);
      // Outside 0x80 to 0x9F a byte's number is its code point: 0xE9 is U+00E9. Inside that range
      // the table decides, so 0x80 becomes U+20AC.
      append_utf8(out, b >= 0x80 && b <= 0x9F ? kWindows1252High[b - 0x80] : static_cast<char32_t>(b));
    }
    return out;
  }
  return text::to_valid_utf8(body);
}

std::optional<std::string> image_type_of(const std::optional<std::string>& content_type, std::string_view default_type) {
  std::string type(default_type);
  if (content_type) {
    bool visible = true;
    for (char c : *content_type) {
      auto b = static_cast<unsigned char>(c);
      if (!((b >= 0x20 && b <= 0x7E) || b == '\t')) visible = false;
    }
    // Neither blanks nor case are adjusted, so "image/png; q=1" gives "image/png", but "image/png
    // ;x" keeps its space and fails the comparison below, as "image/PNG" does.
    if (visible) type = content_type->substr(0, content_type->find(';'));
  }
  if (type == "image/png" || type == "image/jpeg" || type == "image/webp") return type;
  return std::nullopt;
}

std::expected<platform::HttpsResponse, std::string> send_service_request(platform::HttpsRequest request,
                                                                         std::string_view accept,
                                                                         platform::HttpsClient* client) {
  // Method, headers, user agent and time-out are overwritten whatever the caller set; the address,
  // body limit and head check pass through.
  request.method = "GET";
  request.headers = {{"Accept", std::string(accept)}, {"X-Nestkeep", config::service_client_key()}};
  request.user_agent = config::kServiceUserAgent;
  request.timeout = service_request_timeout();
  auto response = client != nullptr ? client->send(request) : platform::https_send(request);
  if (!response) {
    const auto& error = response.error();
    // A failing status decides even when its body could not be read.
    if (error.head && error.head->status >= 400 && error.head->status <= 599) return std::unexpected(status_error(error.head->status));
    // For these two kinds the service did answer but its body could not be taken whole; the other
    // kinds count as no usable answer.
    const bool body_unread = error.kind == HttpsFailure::BodyRead || error.kind == HttpsFailure::BodyTooLarge;
    return std::unexpected(body_unread ? kResponseUnreadable : kServiceUnavailable);
  }
  long status = response->head.status;
  // Statuses below 300 pass, so a 204 is a success with an empty body.
  if (status >= 400 && status <= 599) return std::unexpected(status_error(status));
  // A redirect is never followed, and its body is not the resource.
  if (status >= 300 && status <= 399) return std::unexpected(kServiceUnavailable);
  return std::move(*response);
}

std::expected<std::string, std::string> read_service_json(const std::string& url, platform::HttpsClient* client) {
  platform::HttpsRequest request;
  request.url = url;
  // A body above the limit becomes kResponseUnreadable, unless its status is 400 to 599, which is
  // looked at first.
  request.max_body_bytes = kMaxJsonAnswerBytes;
  auto response = send_service_request(std::move(request), "application/json", client);
  if (!response) return std::unexpected(response.error());
  return decode_body_text(response->body, response->head.header("Content-Type"));
}

std::expected<std::string, std::string> read_service_image(const std::string& url, std::string_view default_type) {
  platform::HttpsRequest request;
  request.url = url;
  request.max_body_bytes = kMaxImageBytes;
  // Filled by the head check through a reference, so it must outlive the request. A status from
  // 300 to 599 ends as an error below, so the type is not used then.
  std::string type;
  // Type and declared size are checked on the head, before the body is read.
  request.accept_head = [&](const platform::HttpsHead& head) {
    if (head.status >= 300) return true;  // the status decides
    auto t = image_type_of(head.header("Content-Type"), default_type);
    if (!t) return false;
    type = *t;
    auto declared = head.content_length();
    // A missing length is accepted here; max_body_bytes then bounds the body, and the empty test
    // after the request catches a body of no bytes.
    return !(declared && (*declared == 0 || *declared > kMaxImageBytes));
  };
  auto response = send_service_request(std::move(request), "image/*");
  if (!response) {
    // A body that could not be read is an unavailable image, not an unreadable JSON answer.
    return std::unexpected(response.error() == kResponseUnreadable ? std::string(kServiceUnavailable) : response.error());
  }
  if (response->body.empty()) return std::unexpected(kServiceUnavailable);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(response->body.data());
  return "data:" + type + ";base64," + files::base64_encode(std::span(bytes, response->body.size()));
}

}  // namespace nestkeep::ostrel
