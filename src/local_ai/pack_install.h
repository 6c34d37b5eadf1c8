#pragma once
// Installation of a downloaded pack, validation and listing of installed
// packs, selection and removal.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "local_ai/ai_state_members.h"
#include "local_ai/pack_manifest.h"

namespace nestkeep::local_ai {

struct LocalAiInstalledModel {
  std::string key;
  std::string name;
  std::string model_type;
  std::string pack_version;
  std::uint64_t size = 0;
  std::optional<std::uint64_t> recommended_ram_bytes;
  ModelIdentity identity;
  std::string validation_status;
};
Json installed_model_to_json(const LocalAiInstalledModel& model);

std::optional<std::uint64_t> recommended_ram_for_tier(std::string_view model_name);
// Bytes of every file below `folder` (links counted as the link itself,
// never entered).
std::expected<std::uint64_t, std::string> directory_size(const std::string& folder);
// Each file present (not a symbolic link), of its size, with its SHA-256.
std::expected<void, std::string> verify_pack_files(const std::string& folder, const std::vector<PackFile>& files);

std::expected<AiStatus, std::string> install_pack(const LocalAiCatalogOffer& offer, AiState& state);
std::expected<LocalAiInstalledModel, std::string> validate_installed_model(const std::string& key);
std::expected<PackDescriptor, std::string> load_installed_model(const std::string& key);

std::expected<std::vector<LocalAiInstalledModel>, std::string> list_installed_models();
std::expected<std::vector<LocalAiInstalledModel>, std::string> scan_models();
std::expected<void, std::string> select_model_for_engine(AiState& state, const std::string& key);
std::expected<AiStatus, std::string> uninstall_pack(AiState& state, const std::string& model, std::uint32_t version);

}  // namespace nestkeep::local_ai
