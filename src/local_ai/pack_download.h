#pragma once
// Pack download into the staging folder root/.download-<pack key>, and the
// disk-space check.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "local_ai/ai_state_members.h"
#include "local_ai/catalog_offers.h"
#include "local_ai/pack_manifest.h"
#include "platform/private_folder.h"

namespace nestkeep::local_ai {

inline constexpr std::uint64_t kManifestDownloadLimit = 2'097'152;

struct DiskSpaceCheck {
  std::uint64_t required_bytes = 0;
  std::uint64_t available_bytes = 0;
  bool sufficient = false;
};
Json disk_space_to_json(const DiskSpaceCheck& check);
// "AI_PACK_DISK_CHECK_FAILED:<message> (os error N)" when the folder's volume
// cannot be asked.
std::expected<DiskSpaceCheck, std::string> check_disk_space(const std::string& folder, std::uint64_t required);
// "AI_PACK_DISK_SPACE_INSUFFICIENT" when not sufficient.
std::expected<void, std::string> require_disk_space(const std::string& folder, std::uint64_t required);

// "<base>/<path>" with each segment of the path percent-encoded; nothing
// when the path has an empty, "." or ".." segment.
std::optional<std::string> artifact_url(const std::string& base, const std::string& path);
// Downloads the offer's manifest and artifacts, verified, into the staging
// folder; answers the "downloaded" status.
std::expected<AiStatus, std::string> download_pack(const LocalAiCatalogOffer& offer, AiState& state);
// Receives one artifact into "<path>.part" below the held staging folder
// (every folder on the way created 0700 and opened without following a
// link), checks size and SHA-256, then renames it to its path.
std::expected<void, std::string> download_artifact(const std::string& url, const platform::HeldFolder& staging,
                                                   const PackFile& file, AiState& state, std::uint64_t done_before,
                                                   std::uint64_t total);

}  // namespace nestkeep::local_ai
