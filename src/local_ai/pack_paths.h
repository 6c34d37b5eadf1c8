#pragma once
// The Local-AI folder, the two names of a pack release (pack key
// "<model>-<version>" and pack version "<model>/<version>"), and relative paths
// inside a pack.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace nestkeep::local_ai {

// The platform and processor this build's packs are made for; the catalog
// request names them and manifests and offers must carry them.
inline constexpr char kPackPlatform[] = "linux";
#if defined(__aarch64__)
inline constexpr char kPackArchitecture[] = "aarch64";
#else
inline constexpr char kPackArchitecture[] = "x86_64";
#endif
// The inference server inside a pack (compared ignoring ASCII case).
inline constexpr char kPackServerPath[] = "runtime/llama-server";

// <data folder>/Programs/Corvane/Local-AI, created (0700) with its parents on
// every call. Never a temporary folder: when the per-user data folder is not
// an absolute path or cannot be created the answer is
// "AI_PACK_STORAGE_UNAVAILABLE".
std::expected<std::string, std::string> local_ai_root_dir();
// root/models/<pack key> (not checked for existence).
std::expected<std::string, std::string> installed_pack_dir(const std::string& key);
// root/.download-<pack key>.
std::expected<std::string, std::string> staging_pack_dir(const std::string& key);

// 1 to 64 bytes of a-z, 0-9 and '-', neither first nor last '-'.
bool is_model_name(std::string_view name);
// "<model>-<version>", or "LOCAL_AI_CATALOG_TARGET_INVALID".
std::expected<std::string, std::string> pack_key(std::string_view model, std::uint32_t version);
// "<model>/<version>" (no checks).
std::string pack_version_text(std::string_view model, std::uint32_t version);

struct PackName {
  std::string model;
  std::uint32_t version = 0;
};
// Splits a folder name "<model>-<version>" at its last '-'; nothing when the
// name is longer than 80 bytes, the model breaks the name rule, or the
// version is not a decimal number from 1 to 4294967295 (one leading '+').
std::optional<PackName> parse_pack_folder_name(std::string_view name);
// Decimal unsigned 32-bit text: digits, one optional leading '+', no overflow.
std::optional<std::uint32_t> parse_u32_text(std::string_view text);

// A relative pack path: not empty; none of '\' ':' '%' '?' '#'; no control
// character (U+0000-U+001F, U+007F-U+009F); split at '/', no empty, "." or
// ".." segment; not absolute. Else "AI_PACK_FILE_PATH_INVALID".
std::expected<void, std::string> validate_artifact_path(std::string_view path);
// folder + "/" + path once the path passes validate_artifact_path.
std::expected<std::string, std::string> join_pack_path(const std::string& folder, std::string_view path);

}  // namespace nestkeep::local_ai
