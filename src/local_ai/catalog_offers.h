#pragma once
// The catalog answer of the maker's service and the pack offers built from it.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/json.h"

namespace nestkeep::local_ai {

struct LocalAiCatalogOffer {
  std::string model;
  std::string name;
  std::optional<std::uint64_t> recommended_ram_bytes;
  std::uint32_t version = 0;
  std::string status;
  std::optional<std::string> reason_code;
  std::optional<std::uint32_t> replacement_version;
  std::string platform;
  std::string architecture;
  std::string pack_version;
  std::string manifest_url;
  std::string manifest_sha256;
  std::uint64_t download_size = 0;
  std::uint64_t required_disk_space = 0;
  std::uint32_t qualified_context_length = 0;
  std::uint32_t concurrency = 0;
  bool multimodal = false;
  std::string runtime_id;
  std::string runtime_version;
  std::string model_id;
  std::string model_revision;
  std::string quantization;
  std::uint32_t model_context_length = 0;
  std::string license;
  std::string signature_algorithm;
  std::string key_id;
};

// The 26 keys in record order.
Json offer_to_json(const LocalAiCatalogOffer& offer);

// One catalog entry as read (value checks come later).
struct LocalAiCatalogEntry {
  std::string model;
  std::string name;
  std::optional<std::uint64_t> target_vram_bytes;
  std::optional<std::uint64_t> recommended_ram_bytes;
  bool archived = false;
  std::uint32_t version = 0;
  std::string status;
  std::optional<std::string> reason_code;
  std::optional<std::uint32_t> replacement_version;
  std::string platform;
  std::string architecture;
  std::uint64_t download_bytes = 0;
  std::uint64_t required_disk_bytes = 0;
  std::string runtime_id;
  std::string runtime_version;
  std::string llm_id;
  std::string llm_revision;
  std::string llm_quantization;
  std::uint32_t llm_context_length = 0;
  std::string llm_license;
  std::uint32_t qualification_concurrency = 0;
  std::uint32_t qualification_context_length = 0;
  bool qualification_multimodal = false;
  std::string manifest_url;
  std::string manifest_sha256;
  std::string signature_algorithm;
  std::string key_id;
};
struct LocalAiCatalogResponse {
  std::string schema_version;
  std::vector<LocalAiCatalogEntry> data;
};

// Reads the answer's bytes by the record rules (unknown keys ignored, a key
// repeated in one object, a missing required key or a wrong type refused);
// nothing when they do not read.
std::optional<LocalAiCatalogResponse> read_catalog_response(std::string_view body);

// Checks the whole answer and builds the offers of its available entries
// ("LOCAL_AI_CATALOG_RESPONSE_INVALID", "LOCAL_AI_CATALOG_TARGET_INVALID",
// "AI_PACK_OFFER_INVALID", "AI_PACK_URL_INVALID", "AI_RUNTIME_CONFIG_INVALID").
std::expected<std::vector<LocalAiCatalogOffer>, std::string> catalog_offers(const LocalAiCatalogResponse& answer);
std::expected<void, std::string> validate_catalog_offer(const LocalAiCatalogOffer& offer);
// An absolute https URL with a host, no user name, password, query or
// fragment; else "AI_PACK_URL_INVALID".
std::expected<void, std::string> validate_manifest_url(const std::string& url);
// 1 to 64 bytes of ASCII letters, digits, '.', '-', '_'.
bool is_valid_quantization(std::string_view text);
// ASCII letters, digits, '-', '.', '_' (true for the empty text).
bool is_key_identifier(std::string_view text);
bool is_digest_text(std::string_view text);
// Not empty after trimming white space.
bool is_not_blank(std::string_view text);

}  // namespace nestkeep::local_ai
