#pragma once
// The password-protected document file: an 88-byte header followed by the
// whole plain document sealed with XChaCha20-Poly1305.
//
//   0  8  "NKPENC01"
//   8  4  bytes 1, 1, 1, 0 (format version)
//  12  4  Argon2id memory cost in KiB (u32 LE)
//  16  4  Argon2id iterations (u32 LE)
//  20  4  Argon2id lanes (u32 LE)
//  24 16  password-key salt
//  40 16  content-key salt (new on every write)
//  56 24  nonce (new on every write)
//  80  8  sealed length L (u64 LE) = plaintext length + 16
//  88  L  ciphertext and 16-byte tag; the 88 header bytes are the associated data
//
// The password is stretched once with Argon2id into a password key; every
// write derives a fresh content key from it with HKDF-SHA-256, so a file that
// has been unlocked can be saved again without the password and without
// running Argon2 again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nestkeep::files {

inline constexpr std::string_view kInvalidEncryptedFile = "VOREVI_INVALID_ENCRYPTED_FILE";
inline constexpr std::string_view kDecryptionFailed = "VOREVI_DECRYPTION_FAILED";

inline constexpr std::array<std::uint8_t, 8> kEncryptedMagic = {'N', 'K', 'P', 'E', 'N', 'C', '0', '1'};
inline constexpr std::size_t kEncryptedHeaderSize = 88;
inline constexpr std::size_t kAuthTagSize = 16;
inline constexpr std::size_t kPasswordKeySize = 32;
inline constexpr std::size_t kSaltSize = 16;
inline constexpr std::size_t kNonceSize = 24;
inline constexpr std::uint64_t kMaxSealedLength = 536'870'912;                    // 512 MiB
inline constexpr std::uint64_t kMaxPlaintextLength = kMaxSealedLength - kAuthTagSize;  // 536,870,896

// Accepted Argon2id costs, inclusive.
inline constexpr std::uint32_t kMinMemoryKib = 8'192;
inline constexpr std::uint32_t kMaxMemoryKib = 262'144;
inline constexpr std::uint32_t kMinIterations = 1;
inline constexpr std::uint32_t kMaxIterations = 10;
inline constexpr std::uint32_t kMinLanes = 1;
inline constexpr std::uint32_t kMaxLanes = 4;

// Costs of every newly created password key.
inline constexpr std::uint32_t kNewKeyMemoryKib = 65'536;
inline constexpr std::uint32_t kNewKeyIterations = 3;
inline constexpr std::uint32_t kNewKeyLanes = 1;

// The HKDF info text; 43 ASCII bytes, identical for every file and write.
// Changing it makes every existing encrypted file unreadable.
extern const std::string_view kContentKeyLabel;

// Overwrites the memory with zeros in a way the compiler cannot drop.
void wipe_bytes(void* data, std::size_t size);
// Wipes the whole buffer of a string (its capacity, not just its size).
void wipe_string(std::string& text);

// Allocator that zeroes every block before handing it back, so a buffer of
// secret bytes leaves nothing behind, not even after the vector grew.
template <class T>
struct WipingAllocator {
  using value_type = T;
  WipingAllocator() noexcept = default;
  template <class U>
  WipingAllocator(const WipingAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return std::allocator<T>{}.allocate(n); }
  void deallocate(T* p, std::size_t n) noexcept {
    wipe_bytes(p, n * sizeof(T));
    std::allocator<T>{}.deallocate(p, n);
  }
  template <class U>
  bool operator==(const WipingAllocator<U>&) const noexcept {
    return true;
  }
};

// Decrypted document bytes (and any other plaintext worth wiping).
using SecretBytes = std::vector<std::uint8_t, WipingAllocator<std::uint8_t>>;

// Wipes a string (its whole capacity) when the scope ends, on every path.
class WipeOnExit {
 public:
  explicit WipeOnExit(std::string& text) noexcept : text_(text) {}
  ~WipeOnExit() { wipe_string(text_); }
  WipeOnExit(const WipeOnExit&) = delete;
  WipeOnExit& operator=(const WipeOnExit&) = delete;

 private:
  std::string& text_;
};

struct EncryptedFileHeader {
  std::array<std::uint8_t, kSaltSize> password_key_salt{};
  std::array<std::uint8_t, kSaltSize> content_key_salt{};
  std::array<std::uint8_t, kNonceSize> nonce{};
  std::uint64_t sealed_length = 0;
  std::uint32_t memory_kib = 0;
  std::uint32_t iterations = 0;
  std::uint32_t lanes = 0;
};

// A password key with the salt and costs it was derived with. The password
// itself is never kept. The key is wiped whenever an instance is destroyed
// or overwritten, copies included.
struct EncryptionSession {
  std::array<std::uint8_t, kPasswordKeySize> password_key{};
  std::array<std::uint8_t, kSaltSize> password_key_salt{};
  std::uint32_t memory_kib = 0;
  std::uint32_t iterations = 0;
  std::uint32_t lanes = 0;

  EncryptionSession() = default;
  EncryptionSession(const EncryptionSession&) = default;
  EncryptionSession& operator=(const EncryptionSession& other);
  EncryptionSession(EncryptionSession&& other) noexcept;
  EncryptionSession& operator=(EncryptionSession&& other) noexcept;
  ~EncryptionSession();
  void wipe() noexcept;
};

// The content key of one write; wiped when destroyed.
struct ContentKey {
  std::array<std::uint8_t, 32> bytes{};
  ContentKey() = default;
  ContentKey(const ContentKey&) = delete;
  ContentKey& operator=(const ContentKey&) = delete;
  ContentKey(ContentKey&& other) noexcept;
  ContentKey& operator=(ContentKey&&) = delete;
  ~ContentKey();
};

struct DecryptedDocument {
  SecretBytes plaintext;
  EncryptionSession session;
};

// True when the bytes start with the 8-byte magic (the header is not checked).
bool has_encrypted_magic(std::span<const std::uint8_t> bytes);

// Validates the header and the file size; VOREVI_INVALID_ENCRYPTED_FILE when
// anything is off. Runs no key derivation.
std::expected<EncryptedFileHeader, std::string> parse_encrypted_header(std::span<const std::uint8_t> bytes);

// Argon2id cost bounds; VOREVI_INVALID_ENCRYPTED_FILE when out of range.
std::expected<void, std::string> check_kdf_params(std::uint32_t memory_kib, std::uint32_t iterations,
                                                  std::uint32_t lanes);

// Argon2id (version 0x13) over the password's exact bytes. Costs out of range:
// VOREVI_INVALID_ENCRYPTED_FILE (checked before any work); an Argon2 failure:
// VOREVI_DECRYPTION_FAILED.
std::expected<EncryptionSession, std::string> derive_password_key(std::string_view password,
                                                                  std::span<const std::uint8_t, kSaltSize> salt,
                                                                  std::uint32_t memory_kib, std::uint32_t iterations,
                                                                  std::uint32_t lanes);

// A new session for a new password: fresh random salt, 65,536 KiB, 3 passes, 1 lane.
std::expected<EncryptionSession, std::string> derive_new_password_key(std::string_view password);

// Test seam: lets unit tests create new keys with small costs (still within
// the accepted range) so that they run quickly. Production code never sets it.
void set_new_key_costs_for_tests(std::uint32_t memory_kib, std::uint32_t iterations, std::uint32_t lanes);
void clear_new_key_costs_for_tests();

// HKDF-SHA-256(salt = content-key salt, ikm = password key, info = label), 32 bytes.
std::expected<ContentKey, std::string> derive_content_key(std::span<const std::uint8_t, kPasswordKeySize> password_key,
                                                          std::span<const std::uint8_t, kSaltSize> content_key_salt);

// The complete encrypted file for `plaintext` under the session, with a fresh
// content-key salt and nonce. VOREVI_INVALID_ENCRYPTED_FILE on any failure
// (a plaintext over 536,870,896 bytes included).
std::expected<std::vector<std::uint8_t>, std::string> encrypt_vorevi_document(const EncryptionSession& session,
                                                                              std::span<const std::uint8_t> plaintext);

// As above with the content-key salt and nonce given (golden files and
// benchmarks only; never reuse a nonce in real writes).
std::expected<std::vector<std::uint8_t>, std::string> encrypt_vorevi_document_with(
    const EncryptionSession& session, std::span<const std::uint8_t> plaintext,
    std::span<const std::uint8_t, kSaltSize> content_key_salt, std::span<const std::uint8_t, kNonceSize> nonce);

// A document buffer with spare room for the header before the document and
// the tag after it, so that a save can encrypt the document where it lies:
// no second copy of the content, nothing of the plaintext left behind.
struct DocumentFrame {
  SecretBytes bytes;  // [88 spare][document][16 spare]; the whole encrypted file once sealed

  std::span<const std::uint8_t> document() const {
    return std::span<const std::uint8_t>(bytes).subspan(kEncryptedHeaderSize,
                                                        bytes.size() - kEncryptedHeaderSize - kAuthTagSize);
  }
};
// A frame holding a copy of `document` (tests, tools).
DocumentFrame make_document_frame(std::span<const std::uint8_t> document);

// Encrypts the frame's document in place under the session with a fresh
// content-key salt and nonce; afterwards `frame.bytes` is the complete
// encrypted file. VOREVI_INVALID_ENCRYPTED_FILE on failure.
std::expected<void, std::string> encrypt_vorevi_document_in_frame(const EncryptionSession& session,
                                                                  DocumentFrame& frame);

// Parses the header (VOREVI_INVALID_ENCRYPTED_FILE), derives the password key
// from the header's salt and costs, and opens the content; every failure after
// the header is VOREVI_DECRYPTION_FAILED.
std::expected<DecryptedDocument, std::string> decrypt_vorevi_document(std::span<const std::uint8_t> file_bytes,
                                                                      std::string_view password);

// Opens a file with an already derived session: the header's salt and costs
// must equal the session's. VOREVI_INVALID_ENCRYPTED_FILE for a bad header,
// VOREVI_DECRYPTION_FAILED for anything else.
std::expected<SecretBytes, std::string> decrypt_vorevi_document_with_session(std::span<const std::uint8_t> file_bytes,
                                                                            const EncryptionSession& session);

// The three primitives as the format uses them, open to known-answer tests.
namespace primitives {
// Argon2id, version 0x13, with optional secret and associated data. False on
// any library error. Performs no cost checks of its own.
bool argon2id(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
              std::span<const std::uint8_t> secret, std::span<const std::uint8_t> associated_data,
              std::uint32_t memory_kib, std::uint32_t iterations, std::uint32_t lanes, std::span<std::uint8_t> out);
// HKDF with SHA-256 (extract and expand) through OpenSSL's EVP_KDF.
bool hkdf_sha256(std::span<const std::uint8_t> salt, std::span<const std::uint8_t> ikm,
                 std::span<const std::uint8_t> info, std::span<std::uint8_t> out);
// XChaCha20-Poly1305 (IETF): `out` receives ciphertext then tag
// (plaintext size + 16 bytes).
bool xchacha_seal(std::span<const std::uint8_t, 32> key, std::span<const std::uint8_t, kNonceSize> nonce,
                  std::span<const std::uint8_t> associated_data, std::span<const std::uint8_t> plaintext,
                  std::span<std::uint8_t> out);
// Opens ciphertext-and-tag into `out` (sealed size - 16 bytes); false when it
// does not authenticate.
bool xchacha_open(std::span<const std::uint8_t, 32> key, std::span<const std::uint8_t, kNonceSize> nonce,
                  std::span<const std::uint8_t> associated_data, std::span<const std::uint8_t> sealed,
                  std::span<std::uint8_t> out);
}  // namespace primitives

}  // namespace nestkeep::files
