/*
 * Builds the folders for installed and staged packs, and checks the names and relative paths that
 * go into them. Both folder builders start from the root lookup, so each call makes sure the
 * private root exists and passes on its storage error. The '-' spelling of a model and version
 * names folders and can be split back into its parts; the '/' spelling is plain text.
 */
#include "local_ai/pack_paths.h"

#include "platform/data_dirs.h"

namespace nestkeep::local_ai {

std::expected<std::string, std::string> local_ai_root_dir() {
  const std::string root = platform::local_ai_dir();
  // "/.local/share/..." is what the data folder becomes without any home
  // folder: refused rather than written at the top of the file system.
  if (root.empty() || root.front() != '/' || root.starts_with("/.local/")) {
    return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
  }
  if (!platform::ensure_private_dir(root)) return std::unexpected("AI_PACK_STORAGE_UNAVAILABLE");
  return root;
}

// The key is appended as it stands, so callers must pass one in the form pack_key gives, such as
// "basic-3".
std::expected<std::string, std::string> installed_pack_dir(const std::string& key) {
  auto root = local_ai_root_dir();
  if (!root) return root;
  return *root + "/models/" + key;
}

std::expected<std::string, std::string> staging_pack_dir(const std::string& key) {
  auto root = local_ai_root_dir();
  if (!root) return root;
  return *root + "/.download-" + key;
}

bool is_model_name(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '-' || name.back() == '-') return false;
  for (char c : name) {
    // With '/' and '.' outside the set, an accepted name is always one plain folder segment.
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

std::expected<std::string, std::string> pack_key(std::string_view model, std::uint32_t version) {
  if (!is_model_name(model) || version == 0) return std::unexpected("LOCAL_AI_CATALOG_TARGET_INVALID");
  return std::string(model) + "-" + std::to_string(version);
}

std::string pack_version_text(std::string_view model, std::uint32_t version) {
  return std::string(model) + "/" + std::to_string(version);
}

std::optional<std::uint32_t> parse_u32_text(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked after each digit, so the value is at most 4294967295 before the next multiplication
    // and the 64-bit sum cannot wrap. "4294967296" is refused at its last digit.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::optional<PackName> parse_pack_folder_name(std::string_view name) {
  if (name.size() > 80) return std::nullopt;
  // A model name may itself hold '-', so the last one separates the version: "qwen-vl-2" gives
  // "qwen-vl" and 2.
  const auto dash = name.rfind('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto model = name.substr(0, dash);
  if (!is_model_name(model)) return std::nullopt;
  const auto version = parse_u32_text(name.substr(dash + 1));
  if (!version || *version == 0) return std::nullopt;
  return PackName{std::string(model), *version};
}

namespace {
// Decodes one UTF-8 sequence at `i`; an invalid byte counts as itself.
std::uint32_t code_point_at(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80 || i + 1 >= s.size()) {
    ++i;
    return b;
  }
  // Two-byte sequences matter because U+0080 to U+009F are written that way. Bytes C2 85 give (2
  // << 6) | 5 = 133, which the path check refuses as a control character.
  if ((b & 0xE0) == 0xC0) {
    const std::uint32_t cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
    i += 2;
    return cp;
  }
  ++i;
  return b;
}
}  // namespace

std::expected<void, std::string> validate_artifact_path(std::string_view path) {
  const auto invalid = [] { return std::unexpected(std::string("AI_PACK_FILE_PATH_INVALID")); };
  if (path.empty() || path.front() == '/') return invalid();
  // No increment here: code_point_at moves i forward by one or two bytes.
  for (std::size_t i = 0; i < path.size();) {
    const char c = path[i];
    if (c == '\\' || c == ':' || c == '%' || c == '?' || c == '#') return invalid();
    const std::uint32_t cp = code_point_at(path, i);
    if (cp <= 31 || (cp >= 127 && cp <= 159)) return invalid();
  }
  std::size_t start = 0;
  for (;;) {
    const auto slash = path.find('/', start);
    const auto segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // A doubled or trailing '/' shows up as an empty segment, so "a//b" and "a/" are refused.
    if (segment.empty() || segment == "." || segment == "..") return invalid();
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return {};
}

std::expected<std::string, std::string> join_pack_path(const std::string& folder, std::string_view path) {
  if (auto ok = validate_artifact_path(path); !ok) return std::unexpected(ok.error());
  return folder + "/" + std::string(path);
}

}  // namespace nestkeep::local_ai
