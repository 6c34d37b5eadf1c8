/*
 * Performs one blocking HTTPS GET with libcurl and streams the answer to two callbacks. All state
 * of a request lives in a Transfer on the caller's stack, which the libcurl callbacks receive as
 * their user pointer. They note activity, pass on the head and body, and record why a transfer was
 * stopped, so that the result can tell a refusal or a stall from a network error.
 */
#include "update/update_http.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>

namespace nestkeep::update {
namespace {

using Clock = std::chrono::steady_clock;

struct Transfer {
  CURL* curl = nullptr;
  const std::function<bool(const UpdateHttpHead&)>* on_head = nullptr;
  const std::function<bool(const char*, std::size_t)>* on_body = nullptr;
  UpdateHttpHead head;
  bool head_delivered = false;
  bool refused = false;
  bool stalled = false;
  // The clock starts with the object, so time spent connecting counts towards the stall as well.
  Clock::time_point last_activity = Clock::now();
  std::chrono::milliseconds stall{0};
  curl_off_t last_received = 0;

  // Runs at the first body bytes, or after the transfer when there was no body. By then the head
  // is the final one, so interim 1xx heads are not reported. Repeated calls do nothing until
  // on_header sees a new status line.
  bool deliver_head() {
    if (head_delivered) return true;
    head_delivered = true;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &head.status);
    curl_off_t length = -1;
    // libcurl gives -1 when the length is unknown; content_length then stays empty.
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0) {
      head.content_length = static_cast<std::uint64_t>(length);
    }
    if (!(*on_head)(head)) {
      refused = true;
      return false;
    }
    return true;
  }
};

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  t->last_activity = Clock::now();
  // libcurl does not end header data with a zero byte, so the length has to come from the
  // arguments.
  const std::string_view line(data, size * count);
  // A new status line starts another head (after 1xx); the blank line ends one.
  if (line.starts_with("HTTP/")) t->head_delivered = false;
  return size * count;
}

std::size_t on_write(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  t->last_activity = Clock::now();
  // Returning fewer bytes than were given makes libcurl abort with a write error; `refused` keeps
  // the actual reason.
  if (!t->deliver_head()) return 0;
  if (!(*t->on_body)(data, size * count)) {
    t->refused = true;
    return 0;
  }
  return size * count;
}

// libcurl calls this regularly even when nothing arrives, which is what lets a silent server be
// noticed. A non-zero return aborts the transfer.
int on_progress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  const auto now = Clock::now();
  if (received != t->last_received) {
    t->last_received = received;
    t->last_activity = now;
  }
  // The stall time must be above zero: with 0 this holds at the first call and ends the request at
  // once.
  if (now - t->last_activity >= t->stall) {
    t->stalled = true;
    return 1;
  }
  return 0;
}

// call_once keeps requests starting on several threads from running the global set-up at the same
// time.
void global_init_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::expected<UpdateHttpHead, UpdateHttpFailure> update_http_get(
    const UpdateHttpRequest& request, const std::function<bool(const UpdateHttpHead&)>& on_head,
    const std::function<bool(const char*, std::size_t)>& on_body) {
  global_init_once();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return std::unexpected(UpdateHttpFailure::Setup);
  Transfer t;
  t.curl = curl.get();
  t.on_head = &on_head;
  t.on_body = &on_body;
  t.stall = request.stall_timeout;
  CURL* c = curl.get();
  curl_slist* headers = nullptr;
  if (!request.accept.empty()) headers = curl_slist_append(headers, ("Accept: " + request.accept).c_str());
  // libcurl does not copy the header list, so it has to live until the transfer is over.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> header_list(headers, &curl_slist_free_all);
  // The chain stops at the first option that fails, and the request then ends as Setup without
  // touching the network. NOSIGNAL keeps libcurl from using signals, which matters in a program
  // with threads. With redirects off, a 3xx reaches on_head as an ordinary status.
  bool ok = curl_easy_setopt(c, CURLOPT_URL, request.url.c_str()) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) == CURLE_OK &&  // the proxy's CONNECT answer is not ours
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_USERAGENT, "Nestkeep") == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connect_timeout.count())) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.total_timeout.count())) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &on_header) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_HEADERDATA, &t) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &on_write) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_WRITEDATA, &t) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &on_progress) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t) == CURLE_OK;
  if (ok && headers) ok = curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers) == CURLE_OK;
  if (const char* ca = std::getenv("NESTKEEP_TEST_CA_FILE"); ok && ca && *ca) {
    ok = curl_easy_setopt(c, CURLOPT_CAINFO, ca) == CURLE_OK;
  }
  if (!ok) return std::unexpected(UpdateHttpFailure::Setup);
  const CURLcode rc = curl_easy_perform(c);
  // The two flags come before `rc`, since stopping from a callback also makes libcurl return an
  // error. What is left, such as a failed connection, a bad certificate or the total time-out,
  // becomes Unreachable. An HTTP error status is not a failure here.
  if (t.refused) return std::unexpected(UpdateHttpFailure::Refused);
  if (t.stalled) return std::unexpected(UpdateHttpFailure::Stalled);
  if (rc != CURLE_OK) return std::unexpected(UpdateHttpFailure::Unreachable);
  // An answer without a body still has a head.
  if (!t.deliver_head()) return std::unexpected(UpdateHttpFailure::Refused);
  return t.head;
}

}  // namespace nestkeep::update
