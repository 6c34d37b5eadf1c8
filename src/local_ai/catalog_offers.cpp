/*
 * Turns the catalog's JSON into checked offers in three steps: read_catalog_response copies the
 * fields into plain entries, offer_from_entry reshapes each available one, and
 * validate_catalog_offer applies the rules for this platform and runtime. Each step is all or
 * nothing, so one malformed entry or one invalid available offer rejects the whole answer. Entries
 * that are not available are left out, but only after their basic fields have been checked.
 * offer_to_json writes an offer out under its own set of keys.
 */
#include "local_ai/catalog_offers.h"

#include <curl/curl.h>

#include <memory>
#include <set>
#include <utility>

#include "local_ai/pack_paths.h"
#include "local_ai/runtime_config.h"
#include "local_ai/strict_json.h"

namespace nestkeep::local_ai {

namespace {
// A missing value is written as null, so the key is present in every written offer.
Json opt_json(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }
template <typename T>
Json opt_json(const std::optional<T>& v) {
  return v ? Json(*v) : Json(nullptr);
}

// Zero-width characters such as U+200B are not in the list, so a text made only of them does not
// count as blank.
bool is_unicode_space(std::uint32_t cp) {
  return cp == 0x09 || cp == 0x0A || cp == 0x0B || cp == 0x0C || cp == 0x0D || cp == 0x20 || cp == 0x85 ||
         cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 ||
         cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

// Required text/number/bool readers over a record's field list.
struct Fields {
  // Pointers into the parsed document, which must outlive this object. The index is the key's
  // position in the list given to fields_of.
  std::vector<const Json*> v;
  // Once false it stays false. A reader that fails returns a default and carries on, so the caller
  // can read a whole group and check once, but must do so before using the values.
  bool ok = true;
  std::string text(std::size_t i) {
    auto t = json_text(v[i]);
    if (!t) ok = false;
    return t.value_or("");
  }
  // A missing field is fine and leaves ok alone, while a present field of the wrong type clears
  // it. The other opt_ readers follow the same rule.
  std::optional<std::string> opt_text(std::size_t i) {
    if (json_missing(v[i])) return std::nullopt;
    auto t = json_text(v[i]);
    if (!t) ok = false;
    return t;
  }
  std::uint64_t u64(std::size_t i) {
    auto n = json_u64(v[i]);
    if (!n) ok = false;
    return n.value_or(0);
  }
  std::optional<std::uint64_t> opt_u64(std::size_t i) {
    if (json_missing(v[i])) return std::nullopt;
    auto n = json_u64(v[i]);
    if (!n) ok = false;
    return n;
  }
  std::uint32_t u32(std::size_t i) {
    auto n = json_u32(v[i]);
    if (!n) ok = false;
    return n.value_or(0);
  }
  std::optional<std::uint32_t> opt_u32(std::size_t i) {
    if (json_missing(v[i])) return std::nullopt;
    auto n = json_u32(v[i]);
    if (!n) ok = false;
    return n;
  }
  bool boolean(std::size_t i) {
    auto b = json_bool(v[i]);
    if (!b) ok = false;
    return b.value_or(false);
  }
  // For a missing field this returns a reference to a static null, so that a nested fields_of call
  // still gets a valid value while ok records the failure.
  const Json& at(std::size_t i) {
    static const Json kNull;
    if (!v[i]) {
      ok = false;
      return kNull;
    }
    return *v[i];
  }
};

// Unknown keys are ignored, so additional fields in the answer do not make it unreadable.
std::optional<Fields> fields_of(const Json& value, std::initializer_list<const char*> keys) {
  auto f = record_fields(value, keys, /*ignore_other_keys=*/true);
  if (!f) return std::nullopt;
  return Fields{std::move(*f)};
}

// The numbers passed to the readers are positions in the key lists, so inserting or reordering a
// key means renumbering the reads that follow it.
std::optional<LocalAiCatalogEntry> read_entry(const Json& value) {
  auto e = fields_of(value, {"model", "name", "targetVramBytes", "recommendedRamBytes", "archived", "version",
                             "status", "reasonCode", "replacementVersion", "artifact"});
  if (!e) return std::nullopt;
  LocalAiCatalogEntry out;
  out.model = e->text(0);
  out.name = e->text(1);
  out.target_vram_bytes = e->opt_u64(2);
  out.recommended_ram_bytes = e->opt_u64(3);
  out.archived = e->boolean(4);
  out.version = e->u32(5);
  out.status = e->text(6);
  out.reason_code = e->opt_text(7);
  out.replacement_version = e->opt_u32(8);
  auto a = fields_of(e->at(9), {"platform", "architecture", "sizes", "runtime", "llm", "qualification", "manifest"});
  // Checked after at(9), because that call can clear ok as well.
  if (!e->ok || !a) return std::nullopt;
  out.platform = a->text(0);
  out.architecture = a->text(1);
  auto sizes = fields_of(a->at(2), {"downloadBytes", "requiredDiskBytes"});
  auto runtime = fields_of(a->at(3), {"id", "version"});
  auto llm = fields_of(a->at(4), {"id", "revision", "quantization", "contextLength", "license"});
  auto qual = fields_of(a->at(5), {"concurrency", "contextLength", "multimodal"});
  auto manifest = fields_of(a->at(6), {"url", "sha256", "signatureAlgorithm", "keyId"});
  // All five nested records must exist before they are dereferenced below. Their own ok flags say
  // nothing yet, since no field has been read, and are checked at the end.
  if (!a->ok || !sizes || !runtime || !llm || !qual || !manifest) return std::nullopt;
  out.download_bytes = sizes->u64(0);
  out.required_disk_bytes = sizes->u64(1);
  out.runtime_id = runtime->text(0);
  out.runtime_version = runtime->text(1);
  out.llm_id = llm->text(0);
  out.llm_revision = llm->text(1);
  out.llm_quantization = llm->text(2);
  out.llm_context_length = llm->u32(3);
  out.llm_license = llm->text(4);
  out.qualification_concurrency = qual->u32(0);
  out.qualification_context_length = qual->u32(1);
  out.qualification_multimodal = qual->boolean(2);
  out.manifest_url = manifest->text(0);
  out.manifest_sha256 = manifest->text(1);
  out.signature_algorithm = manifest->text(2);
  out.key_id = manifest->text(3);
  if (!sizes->ok || !runtime->ok || !llm->ok || !qual->ok || !manifest->ok) return std::nullopt;
  return out;
}

std::string ascii_lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

LocalAiCatalogOffer offer_from_entry(const LocalAiCatalogEntry& e) {
  LocalAiCatalogOffer o;
  o.model = e.model;
  o.name = e.name;
  // The VRAM target stands in when no RAM recommendation is given: without a recommendation and
  // with a target of 8589934592, the offer shows 8589934592. If both are absent, the field stays
  // empty.
  o.recommended_ram_bytes = e.recommended_ram_bytes ? e.recommended_ram_bytes : e.target_vram_bytes;
  o.version = e.version;
  o.status = e.status;
  o.reason_code = e.reason_code;
  o.replacement_version = e.replacement_version;
  o.platform = e.platform;
  o.architecture = e.architecture;
  // Built from model and version rather than taken from the answer; validate_catalog_offer
  // compares it with the same formula.
  o.pack_version = pack_version_text(e.model, e.version);
  o.manifest_url = e.manifest_url;
  // The digest check accepts both cases, so lowering it here gives each digest a single spelling.
  o.manifest_sha256 = ascii_lower(e.manifest_sha256);
  o.download_size = e.download_bytes;
  o.required_disk_space = e.required_disk_bytes;
  o.qualified_context_length = e.qualification_context_length;
  o.concurrency = e.qualification_concurrency;
  o.multimodal = e.qualification_multimodal;
  o.runtime_id = e.runtime_id;
  o.runtime_version = e.runtime_version;
  o.model_id = e.llm_id;
  o.model_revision = e.llm_revision;
  o.quantization = e.llm_quantization;
  o.model_context_length = e.llm_context_length;
  o.license = e.llm_license;
  o.signature_algorithm = e.signature_algorithm;
  o.key_id = e.key_id;
  return o;
}
}  // namespace

// The result is flat and uses other names than the catalog, such as downloadSize for
// downloadBytes, so read_catalog_response cannot read it back.
Json offer_to_json(const LocalAiCatalogOffer& o) {
  Json j = Json::object();
  j["model"] = o.model;
  j["name"] = o.name;
  j["recommendedRamBytes"] = opt_json(o.recommended_ram_bytes);
  j["version"] = o.version;
  j["status"] = o.status;
  j["reasonCode"] = opt_json(o.reason_code);
  j["replacementVersion"] = opt_json(o.replacement_version);
  j["platform"] = o.platform;
  j["architecture"] = o.architecture;
  j["packVersion"] = o.pack_version;
  j["manifestUrl"] = o.manifest_url;
  j["manifestSha256"] = o.manifest_sha256;
  j["downloadSize"] = o.download_size;
  j["requiredDiskSpace"] = o.required_disk_space;
  j["qualifiedContextLength"] = o.qualified_context_length;
  j["concurrency"] = o.concurrency;
  j["multimodal"] = o.multimodal;
  j["runtimeId"] = o.runtime_id;
  j["runtimeVersion"] = o.runtime_version;
  j["modelId"] = o.model_id;
  j["modelRevision"] = o.model_revision;
  j["quantization"] = o.quantization;
  j["modelContextLength"] = o.model_context_length;
  j["license"] = o.license;
  j["signatureAlgorithm"] = o.signature_algorithm;
  j["keyId"] = o.key_id;
  return j;
}

std::optional<LocalAiCatalogResponse> read_catalog_response(std::string_view body) {
  // A repeated key makes the document unreadable, since it would be unclear which value counts.
  auto doc = parse_json_text(body, /*refuse_repeated_keys=*/true);
  if (!doc) return std::nullopt;
  auto top = fields_of(*doc, {"schemaVersion", "data"});
  if (!top) return std::nullopt;
  LocalAiCatalogResponse out;
  out.schema_version = top->text(0);
  // Refers into doc, which therefore has to stay alive through the loop below.
  const Json& data = top->at(1);
  if (!top->ok || !data.is_array()) return std::nullopt;
  for (const auto& item : data) {
    auto entry = read_entry(item);
    if (!entry) return std::nullopt;
    out.data.push_back(std::move(*entry));
  }
  return out;
}

// Decodes UTF-8 just far enough to recognise spaces and returns true at the first other character;
// an empty text is blank. U+3000 arrives as E3 80 80: the lead byte gives 3, the next two make it
// 192 and then 12288, which is 0x3000, so the scan moves on by three bytes.
bool is_not_blank(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::uint32_t cp = b;
    std::size_t len = 1;
    if (b >= 0xF0) len = 4, cp = b & 0x07u;
    else if (b >= 0xE0) len = 3, cp = b & 0x0Fu;
    else if (b >= 0xC0) len = 2, cp = b & 0x1Fu;
    // The second bound stops at the end of the text when a sequence is cut short.
    for (std::size_t k = 1; k < len && i + k < text.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    }
    if (!is_unicode_space(cp)) return true;
    i += len;
  }
  return false;
}

bool is_valid_quantization(std::string_view text) {
  // The empty case needs its own test, because is_key_identifier accepts an empty text.
  if (text.empty() || text.size() > 64) return false;
  return is_key_identifier(text);
}

// Checks characters only. An empty text passes, so callers that need a value must test for that
// themselves.
bool is_key_identifier(std::string_view text) {
  for (char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool is_digest_text(std::string_view text) {
  // 64 hex digits are the 32 bytes of a SHA-256 digest.
  if (text.size() != 64) return false;
  for (char c : text) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!ok) return false;
  }
  return true;
}

std::expected<void, std::string> validate_manifest_url(const std::string& url) {
  const auto invalid = [] { return std::unexpected(std::string("AI_PACK_URL_INVALID")); };
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
  if (!u || url.find_first_of(" \t\r\n") != std::string::npos) return invalid();
  // The flag lets schemes unknown to libcurl through the parser; the comparison with https below
  // is what decides.
  if (curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return invalid();
  // An absent part gives an empty optional. The text libcurl returns is allocated by it, so it is
  // copied and released with curl_free.
  const auto part = [&](CURLUPart which) -> std::optional<std::string> {
    char* value = nullptr;
    if (curl_url_get(u.get(), which, &value, 0) != CURLUE_OK || !value) return std::nullopt;
    std::string out(value);
    curl_free(value);
    return out;
  };
  const auto scheme = part(CURLUPART_SCHEME);
  const auto host = part(CURLUPART_HOST);
  if (!scheme || *scheme != "https" || !host || host->empty()) return invalid();
  if (part(CURLUPART_USER) || part(CURLUPART_PASSWORD) || part(CURLUPART_QUERY) || part(CURLUPART_FRAGMENT)) {
    return invalid();
  }
  // An empty query ("?") or fragment ("#") is still one.
  if (url.find('?') != std::string::npos || url.find('#') != std::string::npos) return invalid();
  // "https://@host/" has an empty user name: accepted by the rule.
  return {};
}

std::expected<void, std::string> validate_catalog_offer(const LocalAiCatalogOffer& o) {
  const auto invalid = [] { return std::unexpected(std::string("AI_PACK_OFFER_INVALID")); };
  // Version 0 is never valid, here or in catalog_offers.
  if (!is_model_name(o.model) || o.version == 0) return invalid();
  if (o.pack_version != pack_version_text(o.model, o.version)) return invalid();
  if (o.platform != kPackPlatform || o.architecture != kPackArchitecture) return invalid();
  if (o.download_size == 0 || o.required_disk_space == 0) return invalid();
  // The recommendation may be missing, but a value of zero is refused.
  if (o.recommended_ram_bytes && *o.recommended_ram_bytes == 0) return invalid();
  if (o.concurrency != 1 || !o.multimodal) return invalid();
  if (o.runtime_id != "llama.cpp") return invalid();
  if (!is_not_blank(o.model_id)) return invalid();
  if (!is_valid_quantization(o.quantization)) return invalid();
  auto budgets = load_ai_runtime_config();
  // The only failure here that is not about the offer itself: the configuration's own error is
  // passed on instead of AI_PACK_OFFER_INVALID.
  if (!budgets) return std::unexpected(budgets.error());
  // The model must hold at least the configured context. With a budget of 32768 tokens, a model of
  // 16384 is refused and one of exactly 32768 passes.
  if (o.model_context_length < budgets->context_tokens) return invalid();
  if (!is_digest_text(o.manifest_sha256)) return invalid();
  if (o.signature_algorithm != "rsa-sha256" && o.signature_algorithm != "ed25519") return invalid();
  if (o.key_id.empty() || !is_key_identifier(o.key_id)) return invalid();
  return validate_manifest_url(o.manifest_url);
}

std::expected<std::vector<LocalAiCatalogOffer>, std::string> catalog_offers(const LocalAiCatalogResponse& answer) {
  if (answer.schema_version != "1.0" || answer.data.size() > 100) {
    return std::unexpected("LOCAL_AI_CATALOG_RESPONSE_INVALID");
  }
  std::vector<LocalAiCatalogOffer> offers;
  std::set<std::pair<std::string, std::uint32_t>> seen;
  for (const auto& e : answer.data) {
    // Applies to every entry, available or not, so a single archived entry or one for another
    // platform fails the whole answer. The name limit of 120 counts bytes, not characters.
    const bool target_ok = is_model_name(e.model) && e.version != 0 && is_not_blank(e.name) &&
                           e.name.size() <= 120 && !e.archived && e.platform == kPackPlatform &&
                           e.architecture == kPackArchitecture;
    if (!target_ok) return std::unexpected("LOCAL_AI_CATALOG_TARGET_INVALID");
    // Skipped before validation and the duplicate check, so an unavailable entry may share its
    // model and version with an available one.
    if (e.status != "available") continue;
    auto offer = offer_from_entry(e);
    if (auto ok = validate_catalog_offer(offer); !ok) return std::unexpected(ok.error());
    // emplace reports false when the pair is already present. Two versions of one model are fine;
    // the same version twice rejects the answer.
    if (!seen.emplace(offer.model, offer.version).second) return std::unexpected("LOCAL_AI_CATALOG_TARGET_INVALID");
    offers.push_back(std::move(offer));
  }
  // Can be empty, when the answer has no entries or none is available; that is a success.
  return offers;
}

}  // namespace nestkeep::local_ai
