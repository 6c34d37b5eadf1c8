/*
 * Decides whether a newer release is on offer and fetches its installer into memory. A check GETs
 * the manifest, bounds and parses it, compares versions and only then builds an offer; the
 * download takes that offer, collects the bytes and hands them back only once the signature over
 * them has been verified. Both take the configuration as an argument and share no mutable state,
 * and they report failures as text in the error side of std::expected.
 */
#include "update/update_client.h"

#include <cstdlib>
#include <regex>

#include "config/generated_context.h"
#include "update/update_http.h"
#include "update/minisign.h"
#include "text/bounded_json.h"

namespace nestkeep::update {
namespace {

// An empty `pre` marks a full release. Build metadata is matched but not stored, so 1.2.3+a and
// 1.2.3+b compare as equal.
struct Version {
  std::uint64_t core[3] = {0, 0, 0};
  std::vector<std::string> pre;
};

// Trims surrounding white space, then demands three numbers with an optional pre-release and build
// part. Text such as "1.2" or "v1.2.3" gives nullopt, which is_newer_version treats as "not
// newer".
std::optional<Version> parse_version(std::string text) {
  static const std::regex pattern(R"(^(\d+)\.(\d+)\.(\d+)(?:-([0-9A-Za-z.-]+))?(?:\+[0-9A-Za-z.-]+)?$)");
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(0, 1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return std::nullopt;
  Version v;
  try {
    // stoull throws when a number does not fit 64 bits; the regex alone sets no limit on the
    // digits, so the catch turns that into nullopt.
    for (int i = 0; i < 3; ++i) v.core[i] = std::stoull(m[i + 1].str());
  } catch (...) {
    return std::nullopt;
  }
  if (m[4].matched) {
    std::string pre = m[4].str();
    std::size_t start = 0;
    for (;;) {
      std::size_t dot = pre.find('.', start);
      // For the last identifier `dot` is npos, and substr cuts the huge length down to the end of
      // the text. "beta.2" gives {"beta", "2"}.
      v.pre.push_back(pre.substr(start, dot - start));
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
  }
  return v;
}

bool numeric(const std::string& id) {
  return !id.empty() && id.find_first_not_of("0123456789") == std::string::npos;
}

// There is no default label: Unreachable leaves the switch and shares the final return, so the
// function returns a text on every path.
std::string http_failure_text(UpdateHttpFailure failure) {
  switch (failure) {
    case UpdateHttpFailure::Setup: return "The update client could not be started";
    case UpdateHttpFailure::Refused: return "The update download was refused";
    case UpdateHttpFailure::Stalled: return "The update service stopped answering";
    case UpdateHttpFailure::Unreachable: break;
  }
  return "The update service could not be reached";
}

// A member that is missing, not a string or empty counts as absent, so callers need only one test
// for all three.
std::optional<std::string> text_member(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

UpdaterConfig build_updater_config() {
  UpdaterConfig config;
  const config::GeneratedContext ctx = config::generated_context({});
  config.current_version = ctx.config.version;
  const Json& updater = ctx.config.updater;
  // `contains` has to come first, because operator[] on a const JSON object requires the key to
  // exist. Only the first endpoint of the list is used.
  if (updater.contains("endpoints") && updater["endpoints"].is_array() && !updater["endpoints"].empty()) {
    config.endpoint = updater["endpoints"][0].get<std::string>();
  }
  if (updater.contains("pubkey") && updater["pubkey"].is_string()) config.public_key = updater["pubkey"];
  if (const char* endpoint = std::getenv("NESTKEEP_TEST_UPDATE_ENDPOINT");
      endpoint && std::string_view(endpoint).starts_with("https://")) {
    config.endpoint = endpoint;
  }
  if (const char* key = std::getenv("NESTKEEP_TEST_UPDATE_PUBKEY"); key && *key) config.public_key = key;
  return config;
}

bool is_newer_version(const std::string& candidate, const std::string& current) {
  auto a = parse_version(candidate);
  auto b = parse_version(current);
  // A version that cannot be parsed on either side means no update rather than an error.
  if (!a || !b) return false;
  for (int i = 0; i < 3; ++i) {
    if (a->core[i] != b->core[i]) return a->core[i] > b->core[i];
  }
  // With equal core numbers a release beats its pre-releases: 1.2.0 is above 1.2.0-rc.1, the
  // reverse is not, and two plain releases are equal, so the answer is false.
  if (a->pre.empty() || b->pre.empty()) return a->pre.empty() && !b->pre.empty();
  for (std::size_t i = 0;; ++i) {
    // When one list runs out with all earlier identifiers equal, the longer one wins: rc.1.1 is
    // above rc.1. Lists of the same length are equal and give false.
    if (i == a->pre.size() || i == b->pre.size()) return a->pre.size() > b->pre.size();
    const std::string& x = a->pre[i];
    const std::string& y = b->pre[i];
    if (x == y) continue;
    if (numeric(x) && numeric(y)) {
      // Numbers are compared as text so that their length cannot overflow an integer. Leading
      // zeros go first, but the last digit is kept, so "000" becomes "0". Then the longer text is
      // the larger number ("10" over "9"), and equal lengths compare digit by digit.
      std::string xs = x.substr(std::min(x.find_first_not_of('0'), x.size() - 1));
      std::string ys = y.substr(std::min(y.find_first_not_of('0'), y.size() - 1));
      if (xs.size() != ys.size()) return xs.size() > ys.size();
      if (xs != ys) return xs > ys;
      continue;
    }
    // A numeric identifier ranks below one with letters, so 1.0.0-beta is above 1.0.0-1.
    if (numeric(x) != numeric(y)) return !numeric(x);
    return x > y;
  }
}

std::expected<UpdateOffer, std::string> offer_from_manifest(const Json& manifest, const UpdaterConfig& config) {
  if (!manifest.is_object()) return std::unexpected("The update manifest is not a JSON object");
  auto version = text_member(manifest, "version");
  if (!version) return std::unexpected("The update manifest has no version");
  UpdateOffer offer;
  offer.current_version = config.current_version;
  offer.version = *version;
  offer.date = text_member(manifest, "pub_date");
  offer.body = text_member(manifest, "notes");
  // The whole manifest is kept here, not just the platform's entry.
  offer.raw = manifest;
  const Json* entry = &manifest;
  // Once `platforms` is an object it decides alone: a missing target is an error and the top-level
  // url and signature are not tried. They serve only when `platforms` is absent or not an object.
  if (auto platforms = manifest.find("platforms"); platforms != manifest.end() && platforms->is_object()) {
    auto it = platforms->find(config.target);
    if (it == platforms->end() || !it->is_object()) {
      return std::unexpected("The update manifest offers nothing for the platform " + config.target);
    }
    entry = &*it;
  }
  auto url = text_member(*entry, "url");
  auto signature = text_member(*entry, "signature");
  if (!url || !signature) return std::unexpected("The update manifest has no installer address or signature");
  if (!url->starts_with("https://")) return std::unexpected("The installer address of the update is not https");
  offer.url = *url;
  offer.signature = minisign_text_from_base64(*signature);
  return offer;
}

std::expected<std::optional<UpdateOffer>, std::string> check_for_update(const UpdaterConfig& config) {
  if (!config.endpoint.starts_with("https://")) return std::unexpected("No update endpoint is configured");
  UpdateHttpRequest request;
  request.url = config.endpoint;
  request.accept = "application/json";
  request.connect_timeout = config.connect_timeout;
  request.stall_timeout = config.stall_timeout;
  // The manifest is small, so it also gets a limit on the whole request; the installer download
  // sets none and relies on the stall time-out.
  request.total_timeout = config.manifest_total_timeout;
  long status = 0;
  std::string body;
  bool too_large = false;
  auto result = update_http_get(
      request,
      [&](const UpdateHttpHead& head) {
        status = head.status;
        return true;
      },
      [&](const char* data, std::size_t size) {
        // Checked before appending, so `body` never grows past the limit. Returning false ends the
        // transfer.
        if (body.size() + size > config.max_manifest_bytes) {
          too_large = true;
          return false;
        }
        body.append(data, size);
        return true;
      });
  // Must come before the test of `result`: stopping in the body callback also yields Refused,
  // which would hide the real reason.
  if (too_large) return std::unexpected("The update manifest is too large");
  if (!result) return std::unexpected(http_failure_text(result.error()));
  // 204 means that there is no update. It has no body to parse, so it is answered before the
  // status and JSON checks.
  if (status == 204) return std::optional<UpdateOffer>{};
  if (status != 200) return std::unexpected("The update service answered with status " + std::to_string(status));
  Json manifest = text::parse_bounded_json<Json>(body);
  if (manifest.is_discarded()) return std::unexpected("The update manifest is not valid JSON");
  return update_from_manifest(manifest, config);
}

std::expected<std::optional<UpdateOffer>, std::string> update_from_manifest(const Json& manifest, const UpdaterConfig& config) {
  if (manifest.is_object()) {
    auto version = text_member(manifest, "version");
    // A missing version is not handled here; it falls through to offer_from_manifest, which
    // reports it as an error.
    if (version && !is_newer_version(*version, config.current_version)) return std::optional<UpdateOffer>{};
  }
  auto offer = offer_from_manifest(manifest, config);
  if (!offer) return std::unexpected(offer.error());
  return std::optional<UpdateOffer>{std::move(*offer)};
}

std::expected<std::vector<std::uint8_t>, std::string> download_verified_installer(
    const UpdateOffer& offer, const UpdaterConfig& config, const std::function<void(const DownloadEvent&)>& on_event) {
  // The key and the signature are read before anything is downloaded.
  auto key = parse_minisign_public_key(minisign_text_from_base64(config.public_key));
  if (!key) return std::unexpected(key.error());
  auto signature = parse_minisign_signature(offer.signature);
  if (!signature) return std::unexpected(signature.error());

  UpdateHttpRequest request;
  request.url = offer.url;
  request.connect_timeout = config.connect_timeout;
  request.stall_timeout = config.stall_timeout;
  long status = 0;
  bool too_large = false;
  std::vector<std::uint8_t> bytes;
  auto result = update_http_get(
      request,
      [&](const UpdateHttpHead& head) {
        status = head.status;
        if (status != 200) return false;
        // An announced length over the limit ends the request before any body is stored. The body
        // callback counts again, since the length may not be announced.
        if (head.content_length && *head.content_length > config.max_installer_bytes) {
          too_large = true;
          return false;
        }
        on_event({DownloadEvent::Kind::Started, head.content_length, 0});
        return true;
      },
      [&](const char* data, std::size_t size) {
        if (bytes.size() + size > config.max_installer_bytes) {
          too_large = true;
          return false;
        }
        bytes.insert(bytes.end(), data, data + size);
        on_event({DownloadEvent::Kind::Progress, std::nullopt, size});
        return true;
      });
  if (too_large) return std::unexpected("The update installer is too large");
  // Tested before `result`, because refusing the head on a 404 also gives Refused and the status
  // says more. A status of 0 means that no head arrived, so the transport error below applies.
  if (status != 0 && status != 200) return std::unexpected("The update download answered with status " + std::to_string(status));
  if (!result) return std::unexpected(http_failure_text(result.error()));
  // Finished says that all bytes have arrived, not that they are verified; the signature check
  // follows and can still fail.
  on_event({DownloadEvent::Kind::Finished, std::nullopt, 0});
  auto verified = verify_minisign(bytes, *signature, *key);
  if (!verified) return std::unexpected(verified.error());
  return bytes;
}

}  // namespace nestkeep::update
