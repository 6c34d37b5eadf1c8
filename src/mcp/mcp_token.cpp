/*
 * Keeps one access token the same across restarts and checks presented tokens against it.
 * ensure_mcp_access_token reuses the token in the file if it is usable, otherwise takes a newly
 * drawn one, writes the choice back and only then publishes it in the shared state.
 * mcp_token_matches reads that copy under the same token_mutex and never touches the file, so
 * nothing matches until the ensure step has succeeded.
 */
#include "mcp/mcp_token.h"

#include <sodium.h>

#include <filesystem>
#include <optional>
#include <span>

#include "platform/atomic_file.h"
#include "platform/data_dirs.h"
#include "platform/file_io.h"
#include "platform/secure_random.h"

namespace nestkeep::mcp {
namespace {

std::string_view trim(std::string_view s) {
  const char* ws = " \t\r\n\f\v";
  const auto first = s.find_first_not_of(ws);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(ws);
  return s.substr(first, last - first + 1);
}

// Decodes each sequence to its code point, since correct lead and continuation bits alone are not
// enough. The bytes C0 AF have the right shape but yield 0x2F, which fits in one byte, so they are
// rejected as overlong; ED A0 80 yields the surrogate 0xD800 and is rejected too.
bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so this must hold before the loop reads it.
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

// An unreadable file, invalid UTF-8 and a token under 32 bytes after trimming all give nullopt,
// which makes the caller replace the file.
std::optional<std::string> read_stored_token() {
  auto bytes = platform::read_file_bytes(mcp_token_path());
  if (!bytes) return std::nullopt;
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (!valid_utf8(text)) return std::nullopt;
  text = trim(text);
  if (text.size() < 32) return std::nullopt;
  // Copied because text only views bytes, which ends with this function.
  return std::string(text);
}

}  // namespace

std::string mcp_token_path() { return platform::nestkeep_app_dir() + "/mcp-access-token"; }

std::expected<void, std::string> write_mcp_token_file(const std::string& token) {
  const std::string path = mcp_token_path();
  if (auto dir = platform::ensure_private_dir(platform::nestkeep_app_dir()); !dir) return std::unexpected(std::move(dir.error().message));
  auto temp = platform::create_portfolio_temp_file(path);
  if (!temp) return std::unexpected(std::move(temp.error().message));
  auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(token.data()), token.size());
  auto cleanup = [&] {
    std::error_code ignored;
    std::filesystem::remove(temp->path, ignored);
  };
  if (auto w = platform::write_all(temp->fd.get(), bytes); !w) {
    cleanup();
    return std::unexpected(w.error().message);
  }
  // Synced before the replacement, so that a crash cannot leave the final name on content that
  // never reached the disk.
  if (auto s = platform::sync_file(temp->fd.get()); !s) {
    cleanup();
    return std::unexpected(s.error().message);
  }
  temp->fd.reset();
  if (auto replaced = platform::replace_file_durably(path, temp->path); !replaced) {
    cleanup();
    return std::unexpected(std::move(replaced.error().message));
  }
  return {};
}

std::expected<std::string, std::string> generate_mcp_token() {
  unsigned char raw[32];
  if (!platform::secure_random_bytes(raw, sizeof raw)) return std::unexpected("token_generation_failed");
  // The length macro counts the terminating zero: 43 characters plus one, which the string
  // conversion below relies on.
  char encoded[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(encoded, sizeof encoded, raw, sizeof raw, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  sodium_memzero(raw, sizeof raw);
  return std::string(encoded);
}

std::expected<void, std::string> ensure_mcp_access_token(McpServerState& state) {
  auto stored = read_stored_token();
  // A fresh token is drawn even when one is stored, so that a failing random
  // source is noticed on the first call.
  auto fresh = generate_mcp_token();
  if (!fresh) return std::unexpected(fresh.error());
  const std::string token = stored ? *stored : *fresh;
  if (auto w = write_mcp_token_file(token); !w) return std::unexpected(w.error());
  // Locked only after the file work, so token checks never wait for the disk; a failed write
  // leaves the state's token unchanged.
  std::lock_guard lock(state.token_mutex);
  state.access_token = token;
  return {};
}

bool mcp_token_matches(McpServerState& state, std::string_view presented) {
  std::lock_guard lock(state.token_mutex);
  const std::string& token = state.access_token;
  // sodium_memcmp needs equal lengths, and without the empty check an empty presented token would
  // match an unset one.
  if (token.empty() || presented.size() != token.size()) return false;
  return sodium_memcmp(presented.data(), token.data(), token.size()) == 0;
}

}  // namespace nestkeep::mcp
