/*
 * Keeps the pack registry on disk as one JSON document that is read whole, changed in memory and
 * written back whole. A failed read gives an empty registry, while a failed write gives an error
 * text. The two changing functions hold one lock from the read to the write. read_models_index and
 * write_models_index take no lock themselves, so a change made with them directly is not protected
 * from a concurrent one.
 */
#include "local_ai/models_index.h"

#include <cstdio>
#include <mutex>

#include "local_ai/pack_files.h"
#include "local_ai/pack_paths.h"
#include "local_ai/strict_json.h"
#include "platform/atomic_file.h"

namespace nestkeep::local_ai {
namespace {
std::mutex& registry_lock() {
  static std::mutex lock;
  return lock;
}
constexpr std::uint64_t kIndexReadLimit = 64ull * 1024 * 1024;
}  // namespace

std::string serialize_models_index(const LocalAiModelsIndex& index) {
  Json models = Json::object();
  for (const auto& [key, hash] : index.models) models[key] = Json{{"manifestSha256", hash}};
  Json doc = Json::object();
  doc["schemaVersion"] = index.schema_version;
  doc["models"] = std::move(models);
  return doc.dump(2);
}

LocalAiModelsIndex parse_models_index(std::string_view text) {
  const LocalAiModelsIndex empty;
  auto doc = parse_json_text(text, /*refuse_repeated_keys=*/true);
  if (!doc) return empty;
  auto top = record_fields(*doc, {"schemaVersion", "models"}, false);
  if (!top) return empty;
  auto schema = json_text((*top)[0]);
  const Json* models = (*top)[1];
  if (!schema || *schema != "1.0.0" || !models || !models->is_object()) return empty;
  LocalAiModelsIndex index;
  // One bad entry discards the whole registry, so a caller never gets part of it: two good entries
  // followed by one without its hash give no models at all.
  for (const auto& [key, entry] : models->items()) {
    auto fields = record_fields(entry, {"manifestSha256"}, false);
    if (!fields) return empty;
    auto hash = json_text((*fields)[0]);
    if (!hash) return empty;
    index.models[key] = *hash;
  }
  return index;
}

LocalAiModelsIndex read_models_index() {
  auto root = local_ai_root_dir();
  if (!root) return {};
  auto text = read_small_file(*root + "/models.json", kIndexReadLimit);
  if (!text) return {};
  return parse_models_index(*text);
}

std::expected<void, std::string> write_models_index(const LocalAiModelsIndex& index) {
  auto root = local_ai_root_dir();
  if (!root) return std::unexpected(root.error());
  const std::string target = *root + "/models.json";
  const std::string temporary = *root + "/models.json.tmp";
  if (auto written = write_pack_file(temporary, serialize_models_index(index)); !written) return written;
  // rename() replaces an existing registry in one step, so readers see the
  // previous or the new file; the folder is flushed to make it durable.
  if (!platform::replace_file_durably(target, temporary)) {
    // Drops the temporary file, so that a failed replacement does not leave it beside the
    // registry.
    std::remove(temporary.c_str());
    return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
  }
  return {};
}

std::expected<void, std::string> register_installed_pack(const std::string& pack_version,
                                                         const std::string& manifest_sha256) {
  // Held across both the read and the write. Otherwise two installs could read the same old
  // registry, and the later write would lose the entry of the other.
  std::lock_guard guard(registry_lock());
  auto index = read_models_index();
  index.models[pack_version] = manifest_sha256;
  return write_models_index(index);
}

std::expected<void, std::string> unregister_installed_pack(const std::string& pack_version) {
  std::lock_guard guard(registry_lock());
  auto index = read_models_index();
  // A version that is not registered counts as success, so a second call for the same pack
  // succeeds too and leaves the file untouched.
  if (index.models.erase(pack_version) == 0) return {};
  return write_models_index(index);
}

}  // namespace nestkeep::local_ai
