/*
 * Parses minisign public keys and signatures and checks a signature against a message held in
 * memory. Text is cut into lines, and the Base64 lines are decoded to an exact length and sliced
 * at fixed offsets into the structs. Verification compares key ids, then checks the file's
 * signature, then the one over the trusted comment, and stops at the first failure. sodium_init
 * runs before other libsodium calls and may be repeated, so callers need no set-up.
 */
#include "update/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <vector>

namespace nestkeep::update {
namespace {

constexpr std::string_view kUntrusted = "untrusted comment:";
constexpr std::string_view kTrusted = "trusted comment: ";

// The views point into `text`, which must outlive them. Blank lines are dropped only at the end:
// "a\r\n\nb\n\n" gives "a", "" and "b".
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::expected<std::vector<std::uint8_t>, std::string> base64_bytes(std::string_view text, std::size_t expected,
                                                                   const char* what) {
  if (sodium_init() < 0) return std::unexpected("The cryptographic library could not be initialised");
  // The spare bytes let slightly overlong input decode and then fail the length comparison; longer
  // input fails inside libsodium with the same error.
  std::vector<std::uint8_t> out(expected + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // Because `end` is passed, libsodium reports where it stopped instead of failing on trailing
  // characters, so the comparison with the end of the text is what refuses them.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size() || length != expected) {
    return std::unexpected(std::string("The ") + what + " is not valid minisign data");
  }
  out.resize(length);
  return out;
}

}  // namespace

std::expected<MinisignPublicKey, std::string> parse_minisign_public_key(std::string_view text) {
  auto lines = lines_of(text);
  if (!lines.empty() && lines.front().starts_with(kUntrusted)) lines.erase(lines.begin());
  if (lines.size() != 1) return std::unexpected("The update public key is not valid minisign data");
  // 42 bytes: two algorithm letters, the key id from offset 2 and the key from offset 10.
  auto bytes = base64_bytes(lines.front(), 2 + 8 + 32, "update public key");
  if (!bytes) return std::unexpected(bytes.error());
  if ((*bytes)[0] != 'E' || (*bytes)[1] != 'd') return std::unexpected("The update public key is not an Ed25519 key");
  MinisignPublicKey key;
  std::copy_n(bytes->begin() + 2, 8, key.key_id.begin());
  std::copy_n(bytes->begin() + 10, 32, key.key.begin());
  return key;
}

std::expected<MinisignSignature, std::string> parse_minisign_signature(std::string_view text) {
  auto lines = lines_of(text);
  // The first line's text is never verified or kept. The prefix of the third includes its trailing
  // space, so cutting it off leaves exactly the signed comment.
  if (lines.size() != 4 || !lines[0].starts_with(kUntrusted) || !lines[2].starts_with(kTrusted)) {
    return std::unexpected("The update signature is not valid minisign data");
  }
  auto main = base64_bytes(lines[1], 2 + 8 + 64, "update signature");
  if (!main) return std::unexpected(main.error());
  // "ED": the prehashed form. "Ed" (the whole file signed) is refused.
  if ((*main)[0] != 'E' || (*main)[1] != 'D') {
    return std::unexpected("The update signature does not use the prehashed minisign form");
  }
  auto global = base64_bytes(lines[3], 64, "update signature");
  if (!global) return std::unexpected(global.error());
  MinisignSignature signature;
  std::copy_n(main->begin() + 2, 8, signature.key_id.begin());
  std::copy_n(main->begin() + 10, 64, signature.signature.begin());
  signature.trusted_comment = std::string(lines[2].substr(kTrusted.size()));
  std::copy_n(global->begin(), 64, signature.global_signature.begin());
  return signature;
}

std::expected<std::string, std::string> verify_minisign(std::span<const std::uint8_t> message,
                                                        const MinisignSignature& signature,
                                                        const MinisignPublicKey& key) {
  if (sodium_init() < 0) return std::unexpected("The cryptographic library could not be initialised");
  // 1. The signature must be made by this key.
  if (sodium_memcmp(signature.key_id.data(), key.key_id.data(), key.key_id.size()) != 0) {
    return std::unexpected("The update was signed with another key");
  }
  // 2. Ed25519 over the BLAKE2b-512 digest of the file.
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
  static_assert(crypto_generichash_BYTES_MAX == 64);
  crypto_generichash(digest.data(), digest.size(), message.data(), message.size(), nullptr, 0);
  if (crypto_sign_verify_detached(signature.signature.data(), digest.data(), digest.size(), key.key.data()) != 0) {
    return std::unexpected("The update signature does not match the downloaded file");
  }
  // 3. The global signature covers the signature and the trusted comment.
  std::vector<std::uint8_t> global(signature.signature.begin(), signature.signature.end());
  // The order and the absence of any separator must match what was signed, or each valid signature
  // would fail.
  global.insert(global.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), global.data(), global.size(), key.key.data()) !=
      0) {
    return std::unexpected("The trusted comment of the update signature does not verify");
  }
  // Answered only now, so a caller never receives a comment that the key did not sign.
  return signature.trusted_comment;
}

std::string minisign_text_from_base64(std::string_view text) {
  std::string trimmed(text);
  while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r' || trimmed.back() == ' ')) {
    trimmed.pop_back();
  }
  if (trimmed.starts_with(kUntrusted) || sodium_init() < 0) return std::string(text);
  // Decoded data is never longer than its Base64, so this size is enough.
  std::string out(trimmed.size(), '\0');
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), trimmed.data(), trimmed.size(),
                        "\n\r", &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::string(text);
  }
  out.resize(length);
  // Decoding alone proves nothing: a bare key line is Base64 too, but decodes to binary, so it is
  // answered as it came for the key parser to read.
  return out.starts_with(kUntrusted) ? out : std::string(text);
}

}  // namespace nestkeep::update
