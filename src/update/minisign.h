#pragma once
// Verification of minisign signatures (https://jedisct1.github.io/minisign/),
// prehashed form only: Ed25519 over the BLAKE2b-512 digest of the file, the
// key id of the signature equal to the public key's, and the global
// signature over the signature and the trusted comment. Legacy signatures
// over the whole file ("Ed") are refused.
#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace nestkeep::update {

struct MinisignPublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct MinisignSignature {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;  // the text after "trusted comment: "
  std::array<std::uint8_t, 64> global_signature{};
};

// The public key from the text of a minisign public-key file (an untrusted
// comment line, then the Base64 of "Ed", the key id and the key), or from
// that key line alone.
[[nodiscard]] std::expected<MinisignPublicKey, std::string> parse_minisign_public_key(std::string_view text);

// The signature from the text of a .minisig file: untrusted comment, the
// Base64 signature line, "trusted comment: ...", the Base64 global signature.
[[nodiscard]] std::expected<MinisignSignature, std::string> parse_minisign_signature(std::string_view text);

// Checks `signature` over exactly `message` with `key`. Answers the trusted
// comment on success, the reason otherwise.
[[nodiscard]] std::expected<std::string, std::string> verify_minisign(std::span<const std::uint8_t> message,
                                                                      const MinisignSignature& signature,
                                                                      const MinisignPublicKey& key);

// Text that may be the Base64 of a minisign file (as update manifests and the
// updater's configuration carry them): decoded when it decodes to text that
// starts with "untrusted comment:", else answered as it is.
[[nodiscard]] std::string minisign_text_from_base64(std::string_view text);

}  // namespace nestkeep::update
