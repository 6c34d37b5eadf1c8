/*
 * Sends an HTTPS request through libcurl and returns the whole response in memory, or an error
 * that tells how far the exchange got. send() sets the options afresh and blocks in
 * curl_easy_perform, which calls on_header for each header line and on_body for each block of the
 * body. Both callbacks write into one Transfer on send()'s stack. To stop early they set a flag
 * there and return 0, and send() reads the flags afterwards to choose the kind of failure. Keeping
 * one HttpsClient for several requests lets libcurl reuse its connections.
 */
#include "platform/https_client.h"

#include <curl/curl.h>

#include <cstdlib>
#include <mutex>

namespace nestkeep::platform {
namespace {

// Folds only ASCII letters, so the result does not depend on the process's locale.
bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The line ending is trimmed only at the back, because libcurl passes header lines with their CR
// and LF.
std::string_view trim_ows(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

// call_once lets clients be created on several threads while libcurl's global setup runs once.
void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The test certificate authority: only tests set this variable.
const char* test_ca_file() {
  const char* v = std::getenv("NESTKEEP_TEST_CA_FILE");
  return v != nullptr && *v != '\0' ? v : nullptr;
}

// State of one request, shared by the two callbacks. `request` is borrowed and must stay valid
// until the transfer ends.
struct Transfer {
  const HttpsRequest* request = nullptr;
  HttpsHead head;
  bool head_complete = false;  // the final (non-1xx) head has arrived
  bool head_refused = false;
  bool too_large = false;
  std::string body;
};

// libcurl passes one complete header line per call, without a terminating zero. Returning anything
// but the line's length aborts the transfer.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {  // a new status line: 1xx heads are replaced by the next one
    t.head = HttpsHead{};
    t.head_complete = false;
    auto space = line.find(' ');
    // Takes the three characters after the first space: "HTTP/1.1 404 Not Found" and "HTTP/2 404"
    // both give 404.
    if (space != std::string_view::npos) t.head.status = std::strtol(std::string(line.substr(space + 1, 3)).c_str(), nullptr, 10);
    return line.size();
  }
  std::string_view trimmed = trim_ows(line);
  // The blank line ends a head. After a 1xx status it changes nothing, and the next status line
  // starts over.
  if (trimmed.empty()) {
    if (t.head.status >= 200) {
      t.head_complete = true;
      const HttpsRequest& r = *t.request;
      // A declared length over the limit is refused before any of the body is stored, and before
      // accept_head is asked. A missing or unreadable length passes here and is caught by the
      // count in on_body.
      if (r.max_body_bytes) {
        auto declared = t.head.content_length();
        if (declared && *declared > *r.max_body_bytes) {
          t.too_large = true;
          return 0;
        }
      }
      if (r.accept_head && !r.accept_head(t.head)) {
        t.head_refused = true;
        return 0;
      }
    }
    return line.size();
  }
  // Splits at the first colon, so "A: b:c" gives the value "b:c"; a line without a colon is
  // skipped.
  auto colon = line.find(':');
  if (colon != std::string_view::npos) {
    t.head.headers.push_back({std::string(line.substr(0, colon)), std::string(trim_ows(line.substr(colon + 1)))});
  }
  return line.size();
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  std::size_t n = size * count;
  const auto& limit = t.request->max_body_bytes;
  // The limit is inclusive and checked before appending: with a limit of 1000 and 900 bytes held,
  // a block of 100 is kept and one of 101 stops the transfer.
  if (limit && t.body.size() + n > *limit) {
    t.too_large = true;
    return 0;
  }
  t.body.append(data, n);
  return n;
}

struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// Setup failures carry no head, since they arise before anything is sent.
HttpsError setup_error(std::string detail) { return HttpsError{HttpsFailure::Setup, std::move(detail), std::nullopt}; }

}  // namespace

std::optional<std::string> HttpsHead::header(std::string_view name) const {
  // When a header is repeated, the first one received wins.
  for (const auto& h : headers) {
    if (iequals(h.name, name)) return h.value;
  }
  return std::nullopt;
}

std::optional<unsigned long long> HttpsHead::content_length() const {
  auto v = header("Content-Length");
  // Nineteen digits at most: 9,999,999,999,999,999,999 still fits in 64 bits, so the sum below
  // cannot overflow. Longer values, signs and lists such as "10, 10" count as no known length.
  if (!v || v->empty() || v->size() > 19) return std::nullopt;
  unsigned long long n = 0;
  for (char c : *v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  return n;
}

struct HttpsClient::Impl {
  std::unique_ptr<CURL, EasyDeleter> easy;
};

HttpsClient::HttpsClient() : impl_(std::make_unique<Impl>()) {
  // The global setup must come before the first handle. A handle that could not be created stays
  // null, and send() reports it.
  global_init();
  impl_->easy.reset(curl_easy_init());
}

HttpsClient::~HttpsClient() = default;

std::expected<HttpsResponse, HttpsError> HttpsClient::send(const HttpsRequest& request) {
  CURL* easy = impl_->easy.get();
  if (easy == nullptr) return std::unexpected(setup_error("the HTTP client could not be created"));
  curl_easy_reset(easy);  // keeps the connection cache, forgets the last request's options

  Transfer t;
  t.request = &request;
  Slist headers;
  for (const auto& h : request.headers) {
    std::string line = h.name + ": " + h.value;
    // libcurl copies the line and returns the head of the list. On failure the old list is
    // untouched and `headers` still frees it. On success ownership is released before the reset,
    // as resetting directly would free the list that `next` belongs to.
    curl_slist* next = curl_slist_append(headers.get(), line.c_str());
    if (next == nullptr) return std::unexpected(setup_error("the request headers could not be built"));
    (void)headers.release();
    headers.reset(next);
  }
  if (request.method == "POST") {
    // No "Expect: 100-continue" round trip before the body.
    curl_slist* next = curl_slist_append(headers.get(), "Expect:");
    if (next == nullptr) return std::unexpected(setup_error("the request headers could not be built"));
    (void)headers.release();
    headers.reset(next);
  }

  // The chain stops at the first option that fails. Redirects are not followed, so a 3xx answer is
  // returned like any other response. The timeout covers the whole transfer, and NOSIGNAL keeps
  // libcurl from using signals, which do not mix well with threads.
  bool ok = curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
            // A proxy's answer to CONNECT never reaches on_header: only the
            // service's own head is read as the response.
            curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count())) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_USERAGENT, request.user_agent.c_str()) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &on_header) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &on_body) == CURLE_OK &&
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t) == CURLE_OK;
  // This replaces the default certificate bundle; the peer and host name checks set above stay on.
  if (ok && test_ca_file() != nullptr) ok = curl_easy_setopt(easy, CURLOPT_CAINFO, test_ca_file()) == CURLE_OK;
  if (ok && request.method == "POST") {
    // libcurl does not copy the POSTFIELDS data, so the request's body must stay unchanged until
    // the transfer ends. The explicit size lets the body contain zero bytes.
    ok = curl_easy_setopt(easy, CURLOPT_POST, 1L) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data()) == CURLE_OK;
  } else if (ok && request.method != "GET") {
    return std::unexpected(setup_error("unsupported HTTP method"));
  }
  if (!ok) return std::unexpected(setup_error("the HTTP client could not be configured"));

  CURLcode rc = curl_easy_perform(easy);
  // Nothing of the request may outlive this call inside the handle.
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);

  // An HTTP error status such as 404 also lands here as a response: only transport failures and
  // the callbacks' refusals become errors.
  if (rc == CURLE_OK && t.head_complete) {
    HttpsResponse response{std::move(t.head), std::move(t.body), 0};
    curl_off_t total = 0;
    // The time is in microseconds and stays 0 when libcurl cannot tell it.
    if (curl_easy_getinfo(easy, CURLINFO_TOTAL_TIME_T, &total) == CURLE_OK) response.transfer_us = total;
    return response;
  }
  HttpsError error;
  // For a transfer stopped by a callback this is only libcurl's general write error; `kind` holds
  // the real reason.
  error.detail = curl_easy_strerror(rc);
  if (t.head_complete) error.head = t.head;
  // Both refusals happen after head_complete is set, so they must be tested before it or they
  // would be reported as BodyRead. That kind is left for failures after the head, such as a
  // timeout in the body; NoResponse covers those before it, such as a failed connection.
  if (t.too_large) {
    error.kind = HttpsFailure::BodyTooLarge;
  } else if (t.head_refused) {
    error.kind = HttpsFailure::HeadRefused;
  } else if (t.head_complete) {
    error.kind = HttpsFailure::BodyRead;
  } else {
    error.kind = HttpsFailure::NoResponse;
  }
  return std::unexpected(std::move(error));
}

std::expected<HttpsResponse, HttpsError> https_send(const HttpsRequest& request) {
  // The client lives for this one call, so no connection is carried over to the next.
  HttpsClient client;
  return client.send(request);
}

}  // namespace nestkeep::platform
