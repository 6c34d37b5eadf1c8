/*
 * Gathers the licence texts of the installed packs into a JSON array for display, under limits on
 * folders, entries, files and bytes. For each pack folder it checks the manifest, collects
 * candidate files from both the disk and the manifest's artifact list, and reads each one within a
 * byte budget shared by all packs. A document is "verified" only if the manifest declares it with
 * a matching digest and the models index holds that manifest's hash. A pack with an unusable
 * manifest is skipped, while an exceeded count limit or a failed directory read ends the whole
 * call with an error.
 */
#include "local_ai/pack_licenses.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "local_ai/models_index.h"
#include "local_ai/pack_files.h"
#include "local_ai/pack_manifest.h"
#include "local_ai/pack_paths.h"
#include "platform/file_stream.h"
#include "text/utf8.h"

namespace nestkeep::local_ai {
namespace fs = std::filesystem;
namespace {

// Counts whatever lies in the models folder, since it is compared before the names are filtered.
constexpr std::size_t kMaxPackFolders = 100;
constexpr std::uint64_t kMaxManifestBytes = 1'048'576;
// Files, folders and links all count towards this, added up over the whole tree of one pack.
constexpr std::size_t kMaxEntriesPerPack = 4096;
constexpr std::size_t kMaxLicenseFiles = 128;
constexpr std::uint64_t kMaxDocumentBytes = 524'288;
// 8 MiB for all packs together, enough for 16 documents of the full 512 KiB.
constexpr std::uint64_t kTextBudget = 8'388'608;
// The pack folder is depth 0, so "a/b/c/d/LICENSE" is still found, while the contents of
// "a/b/c/d/e" are passed over without an error.
constexpr int kMaxDepth = 4;
const std::string kDot = " \u00b7 ";

// Changes ASCII letters only; the bytes of other UTF-8 characters stay as they are.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

using Candidates = std::vector<std::string>;  // relative paths, '/' separated

// Walks the tree depth first. found and entries are passed by reference through the recursion, so
// the limits hold for the pack as a whole and not for each folder.
std::expected<void, std::string> collect_license_files(const fs::path& pack, const fs::path& folder, int depth,
                                                       Candidates& found, std::size_t& entries) {
  if (depth > kMaxDepth) return {};
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::unexpected("AI_LICENSE_READ_FAILED");
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return std::unexpected("AI_LICENSE_READ_FAILED");
    if (++entries > kMaxEntriesPerPack || found.size() >= kMaxLicenseFiles) {
      return std::unexpected("AI_LICENSE_LIMIT_EXCEEDED");
    }
    const auto st = it->symlink_status(ec);
    if (ec) return std::unexpected("AI_LICENSE_READ_FAILED");
    // Links are neither listed nor entered, which also keeps the walk from running in circles.
    if (fs::is_symlink(st)) continue;
    if (fs::is_directory(st)) {
      if (auto ok = collect_license_files(pack, it->path(), depth + 1, found, entries); !ok) return ok;
      continue;
    }
    const auto relative = it->path().lexically_relative(pack);
    if (relative.empty()) return std::unexpected("AI_LICENSE_READ_FAILED");
    // The stored name is relative to the pack with '/' separators, the form of the manifest's
    // paths, so both sources can be compared as text.
    if (is_license_file_name(relative.generic_string())) found.push_back(relative.generic_string());
  }
  return {};
}

// One object is handed from pack to pack; read_pack_license_documents takes off the bytes of each
// document it has read.
struct Budget {
  std::uint64_t left = kTextBudget;
};

// The document's bytes, or nothing when it cannot be read within the limits.
std::optional<std::string> read_bounded(const fs::path& path, const fs::path& canonical_pack, const Budget& budget) {
  std::error_code ec;
  const auto canonical = fs::canonical(path, ec);
  if (ec) return std::nullopt;
  const auto rel = canonical.lexically_relative(canonical_pack);
  // The resolved path must still lie inside the pack. Names from the manifest did not pass the
  // link filter of the directory walk, so a link leading out is caught here.
  if (rel.empty() || rel.native().starts_with("..")) return std::nullopt;
  const std::uint64_t limit = std::min(kMaxDocumentBytes, budget.left);
  auto fd = platform::open_file_for_reading(canonical.string());
  if (!fd) return std::nullopt;
  std::string out;
  std::vector<std::uint8_t> buffer(64 * 1024);
  for (;;) {
    auto n = platform::read_some(fd->get(), buffer);
    if (!n) return std::nullopt;
    if (*n == 0) break;
    // Checked against the bytes actually read rather than a size asked for beforehand, so a file
    // that grows meanwhile cannot pass the limit. A file of exactly the limit is accepted.
    if (out.size() + *n > limit) return std::nullopt;
    out.append(reinterpret_cast<const char*>(buffer.data()), *n);
  }
  return out;
}

std::expected<Json, std::string> read_pack_license_documents(const fs::path& pack,
                                                             const VantorLocalAiManifest& manifest, bool verified,
                                                             Budget& budget) {
  Candidates candidates;
  std::size_t entries = 0;
  if (auto ok = collect_license_files(pack, pack, 0, candidates, entries); !ok) return std::unexpected(ok.error());
  // Declared licence files are added even if the walk did not find them, so a missing one shows up
  // as "invalid" instead of vanishing from the list.
  for (const auto& a : manifest.artifacts) {
    if (auto ok = validate_artifact_path(a.path); !ok) return std::unexpected(ok.error());
    if (is_license_file_name(a.path)) candidates.push_back(a.path);
  }
  // Comparing by component puts "a/b" before "a-b"; plain text order would do the reverse, because
  // '-' sorts before '/'.
  std::sort(candidates.begin(), candidates.end(), [](const std::string& a, const std::string& b) {
    return fs::path(a) < fs::path(b);  // component by component
  });
  // unique removes only neighbours, so it depends on the sort above. A file both found and
  // declared would otherwise appear twice.
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  // Checked again because the manifest's names may have pushed the count past what the walk
  // allowed.
  if (candidates.size() > kMaxLicenseFiles) return std::unexpected("AI_LICENSE_LIMIT_EXCEEDED");
  std::error_code ec;
  const auto canonical_pack = fs::canonical(pack, ec);
  if (ec) return std::unexpected("AI_LICENSE_READ_FAILED");
  Json documents = Json::array();
  for (const auto& name : candidates) {
    const ManifestArtifact* declared = nullptr;
    for (const auto& a : manifest.artifacts) {
      if (a.path == name) declared = &a;
      if (declared) break;
    }
    Json doc = Json::object();
    doc["name"] = name;
    auto bytes = read_bounded(pack / name, canonical_pack, budget);
    // A document that is missing, too large or beyond the remaining budget comes back empty and is
    // reported as invalid, without failing the pack.
    bool invalid = !bytes;
    std::string digest;
    if (bytes) {
      // Spent as soon as the bytes are read, even if the document then turns out invalid.
      // read_bounded never returns more than is left, so this cannot go below zero.
      budget.left -= bytes->size();
      digest = sha256_hex(*bytes);
      // A declared file must match its size and digest. Declared or not, text with a NUL byte or
      // broken UTF-8 is refused before it can enter the JSON.
      invalid = (declared && (bytes->size() != declared->size_bytes || digest != declared->sha256)) ||
                bytes->find('\0') != std::string::npos || !text::is_valid_utf8(*bytes);
    }
    if (invalid) {
      doc["integrity"] = "invalid";
    } else {
      doc["text"] = *bytes;
      doc["sha256"] = digest;
      // verified speaks for the manifest as a whole; a file the manifest does not declare stays
      // "unverified" even in a registered pack.
      doc["integrity"] = declared && verified ? "verified" : "unverified";
    }
    documents.push_back(std::move(doc));
  }
  return documents;
}

}  // namespace

// Because any component may match, "licenses/foo.txt" qualifies through its folder. "LICENSE-MIT"
// has no extension and qualifies, but "LICENSE-2.0" has the extension "0" and does not.
bool is_license_file_name(std::string_view relative_path) {
  const fs::path p(relative_path);
  const std::string ext = p.has_extension() ? p.extension().string().substr(1) : std::string();
  if (p.has_extension() && ext != "md" && ext != "MD" && ext != "txt" && ext != "TXT") return false;
  for (const auto& component : p) {
    const std::string c = lower(component.string());
    for (const char* prefix : {"license", "licence", "copying", "copyright", "notice"}) {
      if (c.starts_with(prefix)) return true;
    }
  }
  return false;
}

std::expected<Json, std::string> read_license_notices() {
  auto root = local_ai_root_dir();
  if (!root) return std::unexpected("AI_LICENSE_READ_FAILED");
  const fs::path models = fs::path(*root) / "models";
  std::error_code ec;
  // No models folder means that nothing is installed, which gives an empty list and not an error.
  if (!fs::exists(models, ec)) return Json::array();
  const auto index = read_models_index();
  Budget budget;
  std::vector<fs::directory_entry> entries;
  fs::directory_iterator it(models, ec);
  if (ec) return std::unexpected("AI_LICENSE_READ_FAILED");
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return std::unexpected("AI_LICENSE_READ_FAILED");
    entries.push_back(*it);
  }
  // Sorted by folder name, which fixes the order of the output and also which packs draw on the
  // shared budget first.
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  if (entries.size() > kMaxPackFolders) return std::unexpected("AI_LICENSE_LIMIT_EXCEEDED");
  Json components = Json::array();
  for (const auto& entry : entries) {
    const std::string key = entry.path().filename().string();
    if (!parse_pack_folder_name(key)) continue;
    const auto st = entry.symlink_status(ec);
    if (ec) return std::unexpected("AI_LICENSE_READ_FAILED");
    if (!fs::is_directory(st)) continue;  // links (and files) are skipped
    const auto canonical = fs::canonical(entry.path(), ec);
    if (ec) return std::unexpected("AI_LICENSE_READ_FAILED");
    const auto manifest_path = fs::canonical(entry.path() / "manifest.json", ec);
    // A manifest that resolves to a place outside its own pack folder is not used.
    if (ec || manifest_path.parent_path() != canonical) continue;
    auto bytes = read_small_file(manifest_path.string(), kMaxManifestBytes);
    if (!bytes) continue;
    auto manifest = parse_manifest_bytes(*bytes);
    if (!manifest || !validate_manifest(*manifest)) continue;
    // The folder must carry the name its manifest implies: model "basic" with version 3 belongs in
    // "basic-3".
    if (manifest->model + "-" + std::to_string(manifest->version) != key) continue;
    // Bounds, in bytes, the manifest texts that are copied into the output below.
    if (manifest->llm_id.size() > 512 || manifest->runtime_version.size() > 128 ||
        manifest->llm_revision.size() > 256 || manifest->llm_license.size() > 256) {
      continue;
    }
    const std::string digest = sha256_hex(*bytes);
    const auto registered = index.models.find(pack_version_text(manifest->model, manifest->version));
    // The digest is taken from the same bytes that were parsed, so the index record vouches for
    // exactly the manifest in use.
    const bool verified = registered != index.models.end() && registered->second == digest;
    auto documents = read_pack_license_documents(entry.path(), *manifest, verified, budget);
    if (!documents) return std::unexpected(documents.error());
    Json c = Json::object();
    c["id"] = "ai:" + key;
    c["name"] = manifest->model + kDot + manifest->llm_id;
    c["version"] = std::to_string(manifest->version) + kDot + manifest->runtime_id + " " +
                   manifest->runtime_version + kDot + manifest->llm_revision;
    c["kind"] = "ai";
    c["license"] = manifest->llm_license;
    c["expression"] = manifest->llm_license;
    c["provenance"] = "Vantor" + kDot + "models/" + key + kDot + "SHA-256 " + digest;
    c["documents"] = std::move(*documents);
    components.push_back(std::move(c));
  }
  return components;
}

}  // namespace nestkeep::local_ai
