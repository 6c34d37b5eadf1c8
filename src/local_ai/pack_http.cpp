/*
 * Performs an HTTPS GET with libcurl and hands the answer to the caller as it arrives: first the
 * head, then the body in chunks. http_get makes one transfer per hop and follows a redirect only
 * within the origin of the first URL. The libcurl callbacks and http_get share a Transfer, which
 * records whether the head was delivered and whether the caller refused to go on.
 */
#include "local_ai/pack_http.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace nestkeep::local_ai {
namespace {

void global_init_once() {
  static std::once_flag once;
  std::call_once(once, [] { (void)curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Changes ASCII letters only, whatever the locale is. Header names are stored this way, so
// "Content-Type" is looked up as "content-type".
std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

std::string trim(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return s.substr(i);
}

// State of a single hop, made anew for each. The callback pointers are borrowed from the arguments
// of http_get, which outlive the transfer.
struct Transfer {
  CURL* curl = nullptr;
  HttpHead head;
  bool head_delivered = false;
  bool follow_redirects = false;
  bool status_checked = false;
  bool is_redirect = false;
  bool aborted = false;
  const std::function<bool(const HttpHead&)>* on_head = nullptr;
  const std::function<bool(const char*, std::size_t)>* on_body = nullptr;

  bool deliver_head() {
    // Called for each body chunk and once more after the transfer, but the caller's on_head runs
    // only the first time; later calls repeat its verdict.
    if (head_delivered) return !aborted;
    head_delivered = true;
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    head.status = status;
    // Stays negative when the server announced no length, and content_length is then left unset
    // instead of becoming a huge unsigned number.
    curl_off_t length = -1;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0) {
      head.content_length = static_cast<std::uint64_t>(length);
    }
    if (*on_head && !(*on_head)(head)) aborted = true;
    return !aborted;
  }
};

std::size_t header_callback(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  std::string line(data, n);
  if (line.starts_with("HTTP/")) {
    t->head.headers.clear();  // a new answer (after 1xx)
    return n;
  }
  const auto colon = line.find(':');
  // Splits at the first colon, so a value such as "10:30" stays whole. When a name repeats, the
  // last value wins.
  if (colon != std::string::npos) t->head.headers[lower(line.substr(0, colon))] = trim(line.substr(colon + 1));
  return n;
}

std::size_t write_callback(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // The status is known once body bytes arrive, so one look at the first chunk settles how the
  // whole body is treated.
  if (!t->status_checked) {
    t->status_checked = true;
    long status = 0;
    curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status);
    t->is_redirect = t->follow_redirects && status >= 300 && status < 400;
  }
  if (t->is_redirect) return n;  // the body of a redirect that is followed is dropped
  // Returning fewer bytes than were given makes libcurl end the transfer with an error; the
  // aborted flag later tells this apart from a network failure.
  if (!t->deliver_head()) return 0;
  if (*t->on_body && !(*t->on_body)(data, n)) {
    t->aborted = true;
    return 0;
  }
  return n;
}

struct Origin {
  std::string scheme, host, port;
};
std::optional<Origin> origin_of(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  Origin o;
  for (auto [part, out] : {std::pair{CURLUPART_SCHEME, &o.scheme}, std::pair{CURLUPART_HOST, &o.host},
                           std::pair{CURLUPART_PORT, &o.port}}) {
    char* v = nullptr;
    // CURLU_DEFAULT_PORT fills in the scheme's port when the URL has none, so an https URL without
    // a port and one with 443 have equal origins.
    if (curl_url_get(u.get(), part, &v, CURLU_DEFAULT_PORT) != CURLUE_OK || !v) return std::nullopt;
    *out = lower(v);
    curl_free(v);
  }
  return o;
}

}  // namespace

std::expected<HttpHead, HttpFailure> http_get(const HttpGetRequest& request,
                                              const std::function<bool(const HttpHead&)>& on_head,
                                              const std::function<bool(const char*, std::size_t)>& on_body) {
  global_init_once();
  std::string url = request.url;
  const auto first_origin = origin_of(url);
  for (int hop = 0;; ++hop) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return std::unexpected(HttpFailure::ClientBuild);
    Transfer t;
    t.curl = curl.get();
    t.on_head = &on_head;
    t.on_body = &on_body;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    // libcurl must not follow redirects by itself, because the origin is compared below before
    // each hop.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);  // the proxy's CONNECT answer is not the service's
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (const char* ca = std::getenv("NESTKEEP_TEST_CA_FILE"); ca && *ca) curl_easy_setopt(c, CURLOPT_CAINFO, ca);
    if (!request.user_agent.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, request.user_agent.c_str());
    if (request.total_timeout_seconds > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT, request.total_timeout_seconds);
    if (request.idle_timeout_seconds > 0) {
      curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, request.idle_timeout_seconds);
      // Less than one byte per second for the whole idle time ends the transfer; any steady flow
      // above that keeps it alive.
      curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
      curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, request.idle_timeout_seconds);
    }
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 1L << 20);
    curl_slist* headers = nullptr;
    for (const auto& h : request.headers) headers = curl_slist_append(headers, h.c_str());
    // Owns the list until the hop ends, since libcurl does not copy it and still reads it during
    // curl_easy_perform.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> header_list(headers, &curl_slist_free_all);
    if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &header_callback);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &write_callback);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    // Decide per answer whether it is a redirect that will be followed.
    const bool may_follow = hop < request.max_redirects;
    t.follow_redirects = may_follow;
    const CURLcode rc = curl_easy_perform(c);
    // Checked before rc, because a refusal by the caller also shows up as a libcurl error and
    // would be reported as Transport.
    if (t.aborted) return std::unexpected(HttpFailure::Aborted);
    if (rc != CURLE_OK) return std::unexpected(HttpFailure::Transport);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (may_follow && status >= 300 && status < 400) {
      char* location = nullptr;
      curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location);
      const auto next_origin = location ? origin_of(location) : std::nullopt;
      // Compares with the origin of the first request, not of the previous hop. If either URL
      // cannot be parsed, the redirect is not followed.
      if (location && first_origin && next_origin && next_origin->scheme == first_origin->scheme &&
          next_origin->host == first_origin->host && next_origin->port == first_origin->port) {
        // Copies the text before the handle goes away: location belongs to the handle, which is
        // freed on continue.
        url = location;
        continue;
      }
      // A redirect elsewhere is not followed: it is the answer.
    }
    t.is_redirect = false;
    // Delivers the head when no body chunk did so, as for an empty body or a redirect that is not
    // followed; after a delivered head it changes nothing.
    if (!t.deliver_head()) return std::unexpected(HttpFailure::Aborted);
    return t.head;
  }
}

}  // namespace nestkeep::local_ai
