/*
 * Turns a downloaded pack in its staging folder into an installed one, and later checks, lists,
 * selects and removes installed packs. A pack's folder under models is named by its key, and the
 * models index records the SHA-256 of its manifest; a pack counts as valid while that record
 * matches the manifest on disk. Installation and full validation hash the files the manifest lists
 * and then write the record, while listing compares the manifest's hash alone. Loading does the
 * same and falls back to full validation when the record does not match. Selection, and removal of
 * the selected pack, stop the engine first.
 */
#include "local_ai/pack_install.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "local_ai/models_index.h"
#include "local_ai/pack_files.h"
#include "local_ai/pack_paths.h"
#include "platform/private_folder.h"

namespace nestkeep::local_ai {
namespace fs = std::filesystem;
namespace {

LocalAiInstalledModel installed_model_of(const std::string& key, const PackDescriptor& pack, std::uint64_t size,
                                         std::string validation_status) {
  LocalAiInstalledModel m;
  m.key = key;
  m.name = pack.model_id;
  // The tier is the text before the slash: "basic/3" gives "basic", which also picks the
  // recommended memory below. Without a slash, find gives npos and the whole text is taken.
  m.model_type = pack.pack_version.substr(0, pack.pack_version.find('/'));
  m.pack_version = pack.pack_version;
  m.size = size;
  m.recommended_ram_bytes = recommended_ram_for_tier(m.model_type);
  m.identity = pack_identity(pack);
  m.validation_status = std::move(validation_status);
  return m;
}

// Looks at the entry itself, so a symbolic link to a file does not count. A status that cannot be
// read is not of the regular type either, which is why ec can go unread.
bool is_regular_file(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

// No component of `relative` below `folder` is a symbolic link.
bool free_of_links(const std::string& folder, std::string_view relative) {
  std::string current = folder;
  std::size_t start = 0;
  // Goes down one component at a time: for "a/b.txt" it tests folder/a and then folder/a/b.txt.
  // The folder itself is not tested.
  for (;;) {
    const auto slash = relative.find('/', start);
    // On the last component slash is npos, and substr cuts the oversized count down to the rest of
    // the text.
    current += "/" + std::string(relative.substr(start, slash - start));
    std::error_code ec;
    const auto st = fs::symlink_status(current, ec);
    // A component that does not exist passes here; verify_pack_files reports it as missing when it
    // asks for the size.
    if (!ec && fs::is_symlink(st)) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace

Json installed_model_to_json(const LocalAiInstalledModel& m) {
  Json j = Json::object();
  j["key"] = m.key;
  j["name"] = m.name;
  j["modelType"] = m.model_type;
  j["packVersion"] = m.pack_version;
  j["size"] = m.size;
  // A tier without a recommendation is written as null, so the key is present either way.
  j["recommendedRamBytes"] = m.recommended_ram_bytes ? Json(*m.recommended_ram_bytes) : Json(nullptr);
  j["identity"] = identity_to_json(m.identity);
  j["validationStatus"] = m.validation_status;
  return j;
}

// The values are 8, 16 and 32 GiB in bytes. Names must match exactly, in lower case.
std::optional<std::uint64_t> recommended_ram_for_tier(std::string_view model_name) {
  if (model_name == "basic") return 8'589'934'592ull;
  if (model_name == "medium") return 17'179'869'184ull;
  if (model_name == "advanced") return 34'359'738'368ull;
  return std::nullopt;
}

// Recurses into real subfolders and adds up their totals. An entry whose own status or size cannot
// be read is left out, but a folder that cannot be opened fails the whole count.
std::expected<std::uint64_t, std::string> directory_size(const std::string& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
  std::uint64_t total = 0;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
    std::error_code e2;
    const auto st = it->symlink_status(e2);
    if (e2) continue;
    std::uint64_t add = 0;
    if (fs::is_directory(st)) {
      auto sub = directory_size(it->path().string());
      if (!sub) return sub;
      add = *sub;
    } else if (fs::is_symlink(st)) {
      add = it->path().string().size();  // what lstat reports for a link: its target's length
      if (auto target = fs::read_symlink(it->path(), e2); !e2) add = target.string().size();
    } else {
      add = it->file_size(e2);
      if (e2) continue;
    }
    // Unsigned addition wraps around, so a sum smaller than the total before it means overflow.
    if (total + add < total) return std::unexpected("AI_PACK_FILE_TOO_LARGE");
    total += add;
  }
  return total;
}

// Stops at the first file that fails. The cheap checks come first: path, links and size are
// settled before the whole file is read for its digest.
std::expected<void, std::string> verify_pack_files(const std::string& folder, const std::vector<PackFile>& files) {
  for (const auto& f : files) {
    auto path = join_pack_path(folder, f.path);
    if (!path) return std::unexpected(path.error());
    // A link inside a pack could make the pack's files point anywhere.
    if (!free_of_links(folder, f.path)) return std::unexpected("AI_PACK_FILE_PATH_INVALID");
    std::error_code ec;
    // file_size follows links, so the link check has to come before it.
    const auto size = fs::file_size(*path, ec);
    if (ec) return std::unexpected("AI_PACK_REQUIRED_FILE_MISSING");
    if (size != f.size_bytes) return std::unexpected("AI_PACK_HASH_INVALID");
    auto digest = sha256_file_hex(*path);
    if (!digest) return std::unexpected(digest.error());
    if (*digest != f.sha256) return std::unexpected("AI_PACK_HASH_INVALID");
  }
  return {};
}

// The checks form a chain: the offer fixes the manifest's digest, and the manifest fixes the size
// and digest of each file. Nothing is moved under models until the staged files have passed, and
// the index is written last.
std::expected<AiStatus, std::string> install_pack(const LocalAiCatalogOffer& offer, AiState& state) {
  store_ai_status(state, new_status_with_phase("verifying"));
  auto key = pack_key(offer.model, offer.version);
  if (!key) return std::unexpected(key.error());
  auto root = local_ai_root_dir();
  if (!root) return std::unexpected(root.error());
  // Staging and target folders lie under the same root and carry the same key, so uninstall_pack
  // can find both from model and version.
  const std::string staging = *root + "/.download-" + *key;
  const std::string staged_manifest = staging + "/manifest.json";
  if (!is_regular_file(staged_manifest)) return std::unexpected("AI_PACK_DOWNLOAD_MISSING");
  auto pack = read_pack_manifest(staged_manifest);
  if (!pack) return std::unexpected(pack.error());
  if (auto ok = check_pack_compatibility(*pack, offer.pack_version); !ok) return std::unexpected(ok.error());
  auto manifest_hash = sha256_file_hex(staged_manifest);
  if (!manifest_hash) return std::unexpected(manifest_hash.error());
  // Ties the manifest to the offer. Without this, the file digests below would prove only that the
  // pack agrees with itself.
  if (*manifest_hash != offer.manifest_sha256) return std::unexpected("LOCAL_AI_MANIFEST_CHANGED");
  if (auto ok = verify_pack_files(staging, pack->files); !ok) return std::unexpected(ok.error());
  store_ai_status(state, new_status_with_phase("installing"));
  std::error_code ec;
  if (!platform::create_private_folders(*root + "/models")) return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
  const std::string target = *root + "/models/" + *key;
  // symlink_status makes even a dangling link count as present, so the rename is not tried over
  // it.
  if (fs::exists(fs::symlink_status(target, ec))) {
    // The pack may already be installed. The existing copy is then checked against the staged
    // manifest's file list and kept, and the staging folder is dropped; if the copy fails, its
    // error ends the installation and staging stays.
    if (auto ok = verify_pack_files(target, pack->files); !ok) return std::unexpected(ok.error());
    fs::remove_all(staging, ec);
    if (ec) return std::unexpected("AI_PACK_INSTALL_FAILED");
  } else {
    // The folder moves as a whole, so the target name appears with all of its verified content.
    fs::rename(staging, target, ec);
    if (ec) return std::unexpected("AI_PACK_INSTALL_FAILED:" + ec.message());
  }
  // Registered only once the files are in place. If this step is not reached,
  // list_installed_models shows a pack lying in models without a matching record as "validating".
  if (auto ok = register_installed_pack(pack->pack_version, *manifest_hash); !ok) return std::unexpected(ok.error());
  return reset_status_after_stop(state);
}

// The full check: every listed file is hashed again, and success renews the index record. The key
// must parse as a pack folder name before a path is built from it.
std::expected<LocalAiInstalledModel, std::string> validate_installed_model(const std::string& key) {
  if (!parse_pack_folder_name(key)) return std::unexpected("AI_PACK_MISSING");
  auto folder = installed_pack_dir(key);
  if (!folder) return std::unexpected(folder.error());
  auto pack = read_pack_manifest(*folder + "/manifest.json");
  if (!pack) return std::unexpected(pack.error());
  // The manifest's own version is passed as the expected one, so that comparison cannot fail here;
  // the next line ties the version to the folder instead.
  if (auto ok = check_pack_compatibility(*pack, pack->pack_version); !ok) return std::unexpected(ok.error());
  if (!pack_version_names_key(pack->pack_version, key)) return std::unexpected("AI_PACK_INCOMPATIBLE");
  if (auto ok = verify_pack_files(*folder, pack->files); !ok) return std::unexpected(ok.error());
  auto hash = sha256_file_hex(*folder + "/manifest.json");
  if (!hash) return std::unexpected(hash.error());
  if (auto ok = register_installed_pack(pack->pack_version, *hash); !ok) return std::unexpected(ok.error());
  auto size = directory_size(*folder);
  if (!size) return std::unexpected(size.error());
  return installed_model_of(key, *pack, *size, "valid");
}

// The quick way to a pack's descriptor: with a matching index record only the manifest is hashed,
// not the model files.
std::expected<PackDescriptor, std::string> load_installed_model(const std::string& key) {
  if (!parse_pack_folder_name(key)) return std::unexpected("AI_PACK_MISSING");
  auto folder = installed_pack_dir(key);
  if (!folder) return std::unexpected(folder.error());
  const std::string manifest = *folder + "/manifest.json";
  if (!is_regular_file(manifest)) return std::unexpected("AI_PACK_MISSING");
  auto pack = read_pack_manifest(manifest);
  if (!pack) return pack;
  auto hash = sha256_file_hex(manifest);
  if (!hash) return std::unexpected(hash.error());
  const auto index = read_models_index();
  if (auto it = index.models.find(pack->pack_version); it != index.models.end() && it->second == *hash) return pack;
  // No record, or a changed manifest: the pack must pass the full check, which also writes the
  // record, so the next load is quick again.
  if (auto ok = validate_installed_model(key); !ok) return std::unexpected(ok.error());
  return pack;
}

std::expected<std::vector<LocalAiInstalledModel>, std::string> list_installed_models() {
  auto root = local_ai_root_dir();
  if (!root) return std::unexpected(root.error());
  const std::string models = *root + "/models";
  std::error_code ec;
  if (!platform::create_private_folders(models)) return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
  const auto index = read_models_index();
  fs::directory_iterator it(models, ec);
  if (ec) return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
  std::vector<LocalAiInstalledModel> out;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
    const std::string name = it->path().filename().string();
    // Entries that are not pack folders, or whose manifest cannot be read or names another key,
    // are skipped without an error.
    if (!parse_pack_folder_name(name)) continue;
    std::error_code e2;
    if (!fs::is_directory(it->path(), e2)) continue;
    const std::string manifest = it->path().string() + "/manifest.json";
    auto pack = read_pack_manifest(manifest);
    if (!pack || !pack_version_names_key(pack->pack_version, name)) continue;
    auto hash = sha256_file_hex(manifest);
    if (!hash) continue;
    const auto entry = index.models.find(pack->pack_version);
    const bool valid = entry != index.models.end() && entry->second == *hash;
    auto size = directory_size(it->path().string());
    if (!size) return std::unexpected(size.error());
    // "valid" means here that the manifest matches its record; the pack's other files were not
    // hashed for this list.
    out.push_back(installed_model_of(name, *pack, *size, valid ? "valid" : "validating"));
  }
  // Directory iteration has no fixed order, so sorting by key keeps the list stable.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  return out;
}

std::expected<std::vector<LocalAiInstalledModel>, std::string> scan_models() {
  auto first = list_installed_models();
  if (!first) return first;
  for (const auto& m : *first) {
    // The result is dropped on purpose: a pack that passes gets its index record, and one that
    // fails simply stays "validating" in the second listing.
    if (m.validation_status == "validating") (void)validate_installed_model(m.key);
  }
  return list_installed_models();
}

// The pack is loaded before the engine is stopped, so a bad key leaves the running engine and the
// selection as they were.
std::expected<void, std::string> select_model_for_engine(AiState& state, const std::string& key) {
  if (auto pack = load_installed_model(key); !pack) return std::unexpected(pack.error());
  if (auto ok = stop_running_engine(state); !ok) return ok;
  state.generation_cancel = true;
  std::lock_guard guard(state.selected_lock);
  state.selected_model_key = key;
  return {};
}

std::expected<AiStatus, std::string> uninstall_pack(AiState& state, const std::string& model, std::uint32_t version) {
  auto key = pack_key(model, version);
  if (!key) return std::unexpected(key.error());
  // Remembered before any change, because it decides both whether to stop the engine and whether
  // to clear the selection at the end.
  const bool was_selected = selected_model_key(state) == *key;
  if (was_selected) {
    if (auto ok = stop_running_engine(state); !ok) return std::unexpected(ok.error());
  }
  auto root = local_ai_root_dir();
  if (!root) return std::unexpected(root.error());
  for (const std::string& folder : {*root + "/.download-" + *key, *root + "/models/" + *key}) {
    std::error_code ec;
    // A missing folder is no error, so a removal that broke off halfway can be repeated and still
    // reach the index.
    if (!fs::exists(fs::symlink_status(folder, ec))) continue;
    fs::remove_all(folder, ec);
    if (ec) return std::unexpected("AI_PACK_UNINSTALL_FAILED");
  }
  if (auto ok = unregister_installed_pack(pack_version_text(model, version)); !ok) return std::unexpected(ok.error());
  if (was_selected) {
    std::lock_guard guard(state.selected_lock);
    // Compared again under the lock: another model may have been selected in the meantime, and
    // that choice must survive.
    if (state.selected_model_key == *key) state.selected_model_key.reset();
  }
  return reset_status_after_stop(state);
}

}  // namespace nestkeep::local_ai
