#pragma once
// manifest.json of a pack: strict reading, the value checks, the required
// files, the pack descriptor and identity, and the compatibility checks.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "local_ai/catalog_offers.h"
#include "bridge/json.h"

namespace nestkeep::local_ai {

struct ManifestArtifact {
  std::string media_type;
  std::string path;
  std::string sha256;
  std::uint64_t size_bytes = 0;
};

struct VantorLocalAiManifest {
  std::string schema_version;
  std::string model;
  std::uint32_t version = 0;
  std::string platform;
  std::string architecture;
  std::uint64_t download_bytes = 0;
  std::uint64_t installed_bytes = 0;
  std::uint64_t temporary_storage_bytes = 0;
  std::uint64_t required_disk_bytes = 0;
  std::string runtime_id;
  std::string runtime_version;
  std::string llm_id;
  std::string llm_revision;
  std::string llm_quantization;
  std::uint32_t llm_context_length = 0;
  std::string llm_license;
  std::string qualification_document_path;
  std::vector<ManifestArtifact> artifacts;
};

struct PackFile {
  std::string path;
  std::string sha256;
  std::uint64_t size_bytes = 0;
};

struct ModelIdentity {
  std::string pack_version;
  std::string model_id;
  std::string model_version;
  std::string quantization;
  std::string llama_cpp_version;
};
Json identity_to_json(const ModelIdentity& identity);

struct PackDescriptor {
  std::string pack_version;
  std::string platform;
  std::string architecture;
  std::string llama_cpp_version;
  std::string model_id;
  std::string model_version;
  std::string quantization;
  std::string model_path;
  std::string projector_path;
  std::string template_path;
  std::uint32_t context_length = 0;
  std::vector<PackFile> files;
  std::string server_path;
};
ModelIdentity pack_identity(const PackDescriptor& pack);

inline constexpr std::uint64_t kMaxArtifactBytes = 68'719'476'736ull;  // 64 GiB

// Strict record reading: every key required, no other key anywhere, a key
// repeated in one object refused, objects or arrays in table order.
std::optional<VantorLocalAiManifest> read_manifest_record(const Json& doc);
// Reads the bytes of a manifest.json on disk (repeated keys refused).
std::optional<VantorLocalAiManifest> parse_manifest_bytes(std::string_view bytes);

std::expected<void, std::string> validate_manifest(const VantorLocalAiManifest& m);
struct RequiredPackFiles {
  std::string server, model, projector, chat_template;
};
std::expected<RequiredPackFiles, std::string> check_required_pack_files(const std::vector<ManifestArtifact>& a);
std::expected<PackDescriptor, std::string> describe_pack(const VantorLocalAiManifest& m);
// "AI_PACK_MISSING" when the file cannot be read, "AI_PACK_MANIFEST_INVALID"
// when it is not a manifest record, then describe_pack.
std::expected<PackDescriptor, std::string> read_pack_manifest(const std::string& path);
std::expected<void, std::string> check_manifest_matches_offer(const VantorLocalAiManifest& m,
                                                              const LocalAiCatalogOffer& offer);
std::expected<void, std::string> check_pack_compatibility(const PackDescriptor& pack,
                                                          std::string_view expected_pack_version);
std::uint32_t effective_context_length(const PackDescriptor& pack);
// "Basic – Qwen2.5-VL-7B-Instruct-GGUF" for basic/3 and ggml-org/Qwen2.5-VL-7B-Instruct-GGUF.
std::string model_display_name(const PackDescriptor& pack);

// Splits "<model>/<version>" and checks it names `key`.
bool pack_version_names_key(std::string_view pack_version, std::string_view key);

}  // namespace nestkeep::local_ai
