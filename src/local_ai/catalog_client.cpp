/*
 * Fetches the catalog over HTTP and keeps the last good answer, with its entity tag and expiry, in
 * the shared state. A fresh entry is returned without a request; otherwise the tag is sent along,
 * and a 304 only extends the entry's life. A new answer must pass the tag, lifetime, parsing and
 * offer checks before it replaces the old entry, so a failed fetch leaves the cache as it was. The
 * catalog lock is held only to copy or store the entry, never during the request.
 */
#include "local_ai/catalog_client.h"

#include "local_ai/pack_http.h"
#include "local_ai/pack_paths.h"
#include "local_ai/strict_json.h"

namespace nestkeep::local_ai {
namespace {

// 16,777,216 bytes, checked as the data arrives, so an oversized answer is never held in full.
constexpr std::size_t kCatalogBodyLimit = 16u * 1024 * 1024;

// Refuses line breaks, other control characters, DEL and all bytes above 0x7E; an empty string
// passes.
bool visible_or_tab(const std::string& s) {
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (!(c == '\t' || (c >= 0x20 && c <= 0x7E))) return false;
  }
  return true;
}

std::string trim(std::string_view s) {
  const auto ws = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && ws(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// With status 429, a body of {"error":{"code":"rate_limited"}} gives
// LOCAL_AI_CATALOG_RATE_LIMITED. Without a text at that path, or with a body that does not parse,
// the result is LOCAL_AI_CATALOG_HTTP_429.
std::string error_from_body(long status, const std::string& body) {
  if (auto doc = parse_json_text(body, false)) {
    const auto pointer = Json::json_pointer("/error/code");
    if (doc->contains(pointer) && (*doc)[pointer].is_string()) {
      std::string code = (*doc)[pointer].get<std::string>();
      for (char& c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      return "LOCAL_AI_CATALOG_" + code;
    }
  }
  return "LOCAL_AI_CATALOG_HTTP_" + std::to_string(status);
}

}  // namespace

bool is_valid_entity_tag(const std::string& tag) {
  // 66 bytes leave 64 between the quotes. A weak tag is refused, because it starts with W/ instead
  // of a quote.
  return tag.size() == 66 && tag.front() == '"' && tag.back() == '"' && visible_or_tab(tag);
}

std::expected<std::uint64_t, std::string> parse_cache_control(const std::map<std::string, std::string>& headers) {
  const auto invalid = [] { return std::unexpected(std::string("LOCAL_AI_CATALOG_CACHE_CONTROL_INVALID")); };
  // The lookup is exact, so the map must hold header names in lower case.
  const auto it = headers.find("cache-control");
  if (it == headers.end() || !visible_or_tab(it->second)) return invalid();
  std::string_view rest = it->second;
  for (;;) {
    const auto comma = rest.find(',');
    const std::string piece = trim(rest.substr(0, comma));
    // Case-sensitive, and a malformed first match fails at once even if a good one follows.
    // "public, max-age=600" skips the first piece, reads 600 and returns 300.
    if (piece.starts_with("max-age=")) {
      std::string_view number = std::string_view(piece).substr(8);
      if (!number.empty() && number.front() == '+') number.remove_prefix(1);
      if (number.empty()) return invalid();
      std::uint64_t value = 0;
      for (char c : number) {
        if (c < '0' || c > '9') return invalid();
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so the next step cannot wrap. At 1844674407370955161 a final
        // digit 5 gives exactly UINT64_MAX and passes, while 6 is refused.
        if (value > (UINT64_MAX - digit) / 10) return invalid();
        value = value * 10 + digit;
      }
      return std::min<std::uint64_t>(value, 300);
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return invalid();
}

std::string catalog_url(const MakerService& service) {
  return service.api_base + "/local-ai/models?platform=" + kPackPlatform + "&architecture=" + kPackArchitecture;
}

std::expected<std::vector<LocalAiCatalogOffer>, std::string> fetch_catalog(AiState& state, bool revalidate) {
  std::optional<CatalogCacheEntry> cached;
  {
    std::lock_guard guard(state.catalog_lock);
    cached = state.catalog;
  }
  // revalidate skips only this shortcut; the cached tag is still sent, so an unchanged catalog can
  // be answered with a 304.
  if (!revalidate && cached && state.now() < cached->expiry) return cached->offers;

  HttpGetRequest request;
  request.url = catalog_url(state.service);
  request.user_agent = "Nestkeep";
  request.total_timeout_seconds = 30;
  request.max_redirects = 0;
  request.headers.push_back("X-Nestkeep: " + state.service.client_key);
  if (cached) request.headers.push_back("If-None-Match: " + cached->entity_tag);
  // A line break in the key would split the header into two, so the request is refused before it
  // is sent.
  if (state.service.client_key.find_first_of("\r\n") != std::string::npos) {
    return std::unexpected("LOCAL_AI_CATALOG_REQUEST_INVALID");
  }
  std::string body;
  // Lets the failure branch tell a transfer stopped for its size from a network failure.
  bool too_long = false;
  auto head = http_get(
      request, [](const HttpHead&) { return true; },
      [&](const char* data, std::size_t n) {
        if (body.size() + n > kCatalogBodyLimit) {
          too_long = true;
          return false;
        }
        body.append(data, n);
        return true;
      });
  if (!head) {
    if (too_long) return std::unexpected("LOCAL_AI_CATALOG_RESPONSE_INVALID");
    return std::unexpected("LOCAL_AI_CATALOG_NETWORK_FAILED");
  }
  if (head->status == 304) {
    auto lifetime = parse_cache_control(head->headers);
    if (!lifetime) return std::unexpected(lifetime.error());
    // A 304 confirms an entry that must already be here; without one there are no offers to
    // return.
    if (!cached) return std::unexpected("LOCAL_AI_CATALOG_CACHE_MISS");
    cached->expiry = state.now() + std::chrono::seconds(*lifetime);
    std::lock_guard guard(state.catalog_lock);
    state.catalog = *cached;
    return cached->offers;
  }
  if (head->status < 200 || head->status > 299) return std::unexpected(error_from_body(head->status, body));
  const auto tag = head->headers.find("etag");
  if (tag == head->headers.end() || !is_valid_entity_tag(tag->second)) {
    return std::unexpected("LOCAL_AI_CATALOG_ETAG_INVALID");
  }
  auto lifetime = parse_cache_control(head->headers);
  if (!lifetime) return std::unexpected(lifetime.error());
  auto answer = read_catalog_response(body);
  if (!answer) return std::unexpected("LOCAL_AI_CATALOG_RESPONSE_INVALID");
  auto offers = catalog_offers(*answer);
  if (!offers) return std::unexpected(offers.error());
  CatalogCacheEntry entry{tag->second, *offers, state.now() + std::chrono::seconds(*lifetime)};
  std::lock_guard guard(state.catalog_lock);
  state.catalog = std::move(entry);
  return *offers;
}

std::expected<LocalAiCatalogOffer, std::string> find_catalog_model(AiState& state, const std::string& model,
                                                                  std::uint32_t version, bool revalidate) {
  auto offers = fetch_catalog(state, revalidate);
  if (!offers) return std::unexpected(offers.error());
  for (auto& offer : *offers) {
    // The vector is this call's own copy, so moving an offer out leaves the cache intact.
    if (offer.model == model && offer.version == version) return std::move(offer);
  }
  return std::unexpected("LOCAL_AI_CATALOG_MODEL_NOT_FOUND");
}

}  // namespace nestkeep::local_ai
