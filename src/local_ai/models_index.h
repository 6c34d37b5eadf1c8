#pragma once
// models.json: the registry of verified installed packs, keyed by pack
// version ("basic/3"), each entry the SHA-256 of the manifest.json that was
// verified.
#include <expected>
#include <map>
#include <string>

namespace nestkeep::local_ai {

struct LocalAiModelsIndex {
  std::string schema_version = "1.0.0";
  std::map<std::string, std::string> models;  // pack version -> manifestSha256 (byte order)
};

// Exact form: two-space indentation, schemaVersion then models, members in
// ascending byte order, no trailing line break.
std::string serialize_models_index(const LocalAiModelsIndex& index);
// Every problem (absent, unreadable, not JSON, an unknown, repeated or missing
// key, a wrong type, another schemaVersion) reads as the empty registry.
LocalAiModelsIndex parse_models_index(std::string_view text);
LocalAiModelsIndex read_models_index();
// Writes root/models.json through models.json.tmp; "AI_PACK_STORAGE_UNAVAILABLE".
std::expected<void, std::string> write_models_index(const LocalAiModelsIndex& index);
// Read-modify-write under the process-wide registry lock.
std::expected<void, std::string> register_installed_pack(const std::string& pack_version,
                                                         const std::string& manifest_sha256);
// Writes only when an entry was removed.
std::expected<void, std::string> unregister_installed_pack(const std::string& pack_version);

}  // namespace nestkeep::local_ai
