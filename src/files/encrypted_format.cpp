/*
 * Turns plain documents into password-protected files and back. Reading checks the header,
 * stretches the password with the salt and costs found there, derives a content key from the
 * result and opens the sealed part. Writing fills in a header, derives a content key the same way
 * and seals the document with that header as associated data. The password key travels in a
 * session, which a successful decryption hands back and the encrypting calls take, so the slow
 * derivation is not repeated for a save. The costs for new keys are shared by the whole process
 * and kept under a mutex.
 */
#include "files/encrypted_format.h"

#include <argon2.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

#include "platform/secure_random.h"

namespace nestkeep::files {

// Frozen: every encrypted document ever written depends on these 43 bytes.
const std::string_view kContentKeyLabel = "Nestkeep encrypted document content key v01";

namespace {

static_assert(sizeof("Nestkeep encrypted document content key v01") - 1 == 43);
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == 32);
static_assert(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES == kNonceSize);
static_assert(crypto_aead_xchacha20poly1305_ietf_ABYTES == kAuthTagSize);
// Field widths in file order: 8 + 4 + 12 + 32 + 24 + 8 = 88. A changed salt or nonce size stops
// the build here instead of silently shifting the layout.
static_assert(kEncryptedHeaderSize == 8 + 4 + 3 * 4 + 2 * kSaltSize + kNonceSize + 8);

// Offsets inside the header.
constexpr std::size_t kVersionOffset = 8;
// Each offset is the previous one plus that field's width, for example 24 + 16 = 40, 40 + 16 = 56,
// 56 + 24 = 80. The assertion above checks only the total, so these must be kept in step by hand.
constexpr std::size_t kMemoryOffset = 12;
constexpr std::size_t kIterationsOffset = 16;
constexpr std::size_t kLanesOffset = 20;
constexpr std::size_t kPasswordSaltOffset = 24;
constexpr std::size_t kContentSaltOffset = 40;
constexpr std::size_t kNonceOffset = 56;
constexpr std::size_t kSealedLengthOffset = 80;
// Read low byte first: 1 + (1 << 8) + (1 << 16) + (0 << 24) = 0x00010101, so one comparison covers
// all four version bytes.
constexpr std::uint32_t kVersionWord = 0x00010101;  // bytes 1, 1, 1, 0

std::string invalid_file() { return std::string(kInvalidEncryptedFile); }
std::string decryption_failed() { return std::string(kDecryptionFailed); }

// libsodium must be initialised once before its primitives run; it picks the
// fastest implementations for this processor.
bool sodium_ready() {
  // The local static runs sodium_init once, even with several threads arriving together. The
  // library returns 0 on first use, 1 when already initialised and a negative value on failure; a
  // failure is remembered for the rest of the process.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Assembles the value byte by byte, so neither the host's byte order nor alignment matters: 00 00
// 01 00 gives 65,536. The caller must have checked that offset + 4 lies within the span.
std::uint32_t read_u32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // The casts come before the shifts because a byte would otherwise be promoted to signed int,
  // where shifting 0x80 or more by 24 reaches the sign bit.
  return static_cast<std::uint32_t>(bytes[offset]) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) | (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

std::uint64_t read_u64(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint64_t value = 0;
  // Widening to 64 bits first is required: the last byte is shifted by 56, more than an int can
  // hold.
  for (std::size_t i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
  return value;
}

void write_u32(std::uint8_t* out, std::uint32_t value) {
  // The narrowing cast keeps the low 8 bits of each shifted value, which makes this the exact
  // inverse of read_u32.
  for (std::size_t i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void write_u64(std::uint8_t* out, std::uint64_t value) {
  for (std::size_t i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The destination array fixes how many bytes are copied. There is no bounds check here;
// parse_encrypted_header calls it only after the minimum file size has been established.
template <std::size_t N>
void copy_out(std::span<const std::uint8_t> bytes, std::size_t offset, std::array<std::uint8_t, N>& out) {
  std::memcpy(out.data(), bytes.data() + offset, N);
}

// The fetched HKDF implementation, shared for the life of the process.
EVP_KDF* hkdf_algorithm() {
  // A failed fetch is stored as null and not retried, which is why hkdf_sha256 tests the pointer
  // on every call.
  static EVP_KDF* const kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
  return kdf;
}

// Lets a unique_ptr free the context on each return path of hkdf_sha256.
struct KdfContextDeleter {
  void operator()(EVP_KDF_CTX* ctx) const { EVP_KDF_CTX_free(ctx); }
};

}  // namespace

void wipe_bytes(void* data, std::size_t size) {
  // Empty containers may hand over a null pointer or a zero size; both are accepted and do
  // nothing.
  if (data != nullptr && size > 0) sodium_memzero(data, size);
}

void wipe_string(std::string& text) {
  // The buffer holds capacity() characters plus the terminator.
  wipe_bytes(text.data(), text.capacity());
  text.clear();
}

EncryptionSession& EncryptionSession::operator=(const EncryptionSession& other) {
  // Keys are stored inline in the object, so copying over them replaces the old key bytes in place
  // and no separate wipe is needed first.
  if (this != &other) {
    password_key = other.password_key;
    password_key_salt = other.password_key_salt;
    memory_kib = other.memory_kib;
    iterations = other.iterations;
    lanes = other.lanes;
  }
  return *this;
}

// An inline array has no buffer to steal, so a move is really a copy. The source must then be
// wiped, or each return by value would leave another key in memory.
EncryptionSession::EncryptionSession(EncryptionSession&& other) noexcept
    : password_key(other.password_key),
      password_key_salt(other.password_key_salt),
      memory_kib(other.memory_kib),
      iterations(other.iterations),
      lanes(other.lanes) {
  other.wipe();
}

EncryptionSession& EncryptionSession::operator=(EncryptionSession&& other) noexcept {
  // Essential here: in a self-move, the wipe below would destroy the key that was meant to be
  // kept.
  if (this != &other) {
    password_key = other.password_key;
    password_key_salt = other.password_key_salt;
    memory_kib = other.memory_kib;
    iterations = other.iterations;
    lanes = other.lanes;
    other.wipe();
  }
  return *this;
}

EncryptionSession::~EncryptionSession() { wipe(); }

// Clears only the key. The salt and costs stay, since the file header stores them in the clear
// anyway; their presence therefore does not tell whether the session still holds its key.
void EncryptionSession::wipe() noexcept { wipe_bytes(password_key.data(), password_key.size()); }

// Needed so that derive_content_key can return the key inside std::expected; wiping the source
// leaves one live copy.
ContentKey::ContentKey(ContentKey&& other) noexcept : bytes(other.bytes) {
  wipe_bytes(other.bytes.data(), other.bytes.size());
}

ContentKey::~ContentKey() { wipe_bytes(bytes.data(), bytes.size()); }

namespace primitives {

bool argon2id(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
              std::span<const std::uint8_t> secret, std::span<const std::uint8_t> associated_data,
              std::uint32_t memory_kib, std::uint32_t iterations, std::uint32_t lanes, std::span<std::uint8_t> out) {
  constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
  // The library's length fields are 32 bits wide. Without this check the casts below would cut a
  // length of 4,294,967,301 down to 5 and derive a key from the first five bytes.
  if (password.size() > kMax || salt.size() > kMax || secret.size() > kMax || associated_data.size() > kMax ||
      out.size() > kMax) {
    return false;
  }
  // libargon2 takes non-const pointers but only reads the inputs (the
  // clearing flags are off); an empty input must still be a valid pointer.
  static std::uint8_t empty = 0;
  auto in = [](std::span<const std::uint8_t> s) {
    return s.empty() ? &empty : const_cast<std::uint8_t*>(s.data());
  };
  // Value-initialisation zeroes every field, so anything not set below is zero or null.
  argon2_context ctx{};
  ctx.out = out.data();
  ctx.outlen = static_cast<std::uint32_t>(out.size());
  ctx.pwd = in(password);
  ctx.pwdlen = static_cast<std::uint32_t>(password.size());
  ctx.salt = in(salt);
  ctx.saltlen = static_cast<std::uint32_t>(salt.size());
  // The secret and associated data are optional and are passed as null with length 0 when absent,
  // as derive_password_key does for both.
  ctx.secret = secret.empty() ? nullptr : in(secret);
  ctx.secretlen = static_cast<std::uint32_t>(secret.size());
  ctx.ad = associated_data.empty() ? nullptr : in(associated_data);
  ctx.adlen = static_cast<std::uint32_t>(associated_data.size());
  ctx.t_cost = iterations;
  ctx.m_cost = memory_kib;
  // The lane count is part of the Argon2 computation and changes the resulting key. The thread
  // count only sets how many lanes run at once and does not affect the output.
  ctx.lanes = lanes;
  ctx.threads = lanes;
  ctx.version = ARGON2_VERSION_13;
  // Null callbacks select the library's own memory allocation.
  ctx.allocate_cbk = nullptr;
  ctx.free_cbk = nullptr;
  ctx.flags = ARGON2_DEFAULT_FLAGS;
  const int rc = argon2_ctx(&ctx, Argon2_id);
  if (rc != ARGON2_OK) {
    // Leaves no partial output that a caller could mistake for a key.
    wipe_bytes(out.data(), out.size());
    return false;
  }
  return true;
}

bool hkdf_sha256(std::span<const std::uint8_t> salt, std::span<const std::uint8_t> ikm,
                 std::span<const std::uint8_t> info, std::span<std::uint8_t> out) {
  EVP_KDF* kdf = hkdf_algorithm();
  // The caller picks the output length through the span, and a request for zero bytes counts as a
  // failure.
  if (kdf == nullptr || out.empty()) return false;
  std::unique_ptr<EVP_KDF_CTX, KdfContextDeleter> ctx(EVP_KDF_CTX_new(kdf));
  if (!ctx) return false;
  static std::uint8_t empty = 0;
  auto octets = [](const char* name, std::span<const std::uint8_t> s) {
    return OSSL_PARAM_construct_octet_string(name, s.empty() ? &empty : const_cast<std::uint8_t*>(s.data()),
                                             s.size());
  };
  // The parameter constructor takes a non-const char pointer, hence the writable array. Parameters
  // hold pointers and not copies, so this array must outlive the derive call; the length 0 passed
  // below means "measure the string".
  char digest[] = "SHA256";
  OSSL_PARAM params[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
      octets(OSSL_KDF_PARAM_KEY, ikm),
      octets(OSSL_KDF_PARAM_SALT, salt),
      octets(OSSL_KDF_PARAM_INFO, info),
      OSSL_PARAM_construct_end(),
  };
  // No mode parameter is given, so OpenSSL uses its default of extract followed by expand. Only a
  // return value of 1 means success.
  if (EVP_KDF_derive(ctx.get(), out.data(), out.size(), params) != 1) {
    wipe_bytes(out.data(), out.size());
    return false;
  }
  return true;
}

bool xchacha_seal(std::span<const std::uint8_t, 32> key, std::span<const std::uint8_t, kNonceSize> nonce,
                  std::span<const std::uint8_t> associated_data, std::span<const std::uint8_t> plaintext,
                  std::span<std::uint8_t> out) {
  // The library is not told how large the output is, so the exact size is checked first. An empty
  // plaintext is valid and yields just the 16-byte tag.
  if (!sodium_ready() || out.size() != plaintext.size() + kAuthTagSize) return false;
  unsigned long long written = 0;
  return crypto_aead_xchacha20poly1305_ietf_encrypt(out.data(), &written, plaintext.data(), plaintext.size(),
                                                    associated_data.data(), associated_data.size(), nullptr,
                                                    nonce.data(), key.data()) == 0 &&
         written == out.size();
}

bool xchacha_open(std::span<const std::uint8_t, 32> key, std::span<const std::uint8_t, kNonceSize> nonce,
                  std::span<const std::uint8_t> associated_data, std::span<const std::uint8_t> sealed,
                  std::span<std::uint8_t> out) {
  // The order matters: the tag-size test comes before the subtraction, which for a 10-byte input
  // would wrap around to a huge unsigned number.
  if (!sodium_ready() || sealed.size() < kAuthTagSize || out.size() != sealed.size() - kAuthTagSize) return false;
  unsigned long long written = 0;
  // On a failed tag check libsodium leaves nothing of the plaintext behind.
  return crypto_aead_xchacha20poly1305_ietf_decrypt(out.data(), &written, nullptr, sealed.data(), sealed.size(),
                                                    associated_data.data(), associated_data.size(), nonce.data(),
                                                    key.data()) == 0 &&
         written == out.size();
}

}  // namespace primitives

bool has_encrypted_magic(std::span<const std::uint8_t> bytes) {
  // The size test must come first, because std::equal reads as many bytes as the magic has without
  // knowing where the input ends.
  return bytes.size() >= kEncryptedMagic.size() &&
         std::equal(kEncryptedMagic.begin(), kEncryptedMagic.end(), bytes.begin());
}

// Used by the parser, the key derivation and the sealing code alike, so files are written only
// with costs that the reader accepts. Both ends are included: 262,144 KiB passes and 262,145 is
// refused.
std::expected<void, std::string> check_kdf_params(std::uint32_t memory_kib, std::uint32_t iterations,
                                                  std::uint32_t lanes) {
  if (memory_kib < kMinMemoryKib || memory_kib > kMaxMemoryKib) return std::unexpected(invalid_file());
  if (iterations < kMinIterations || iterations > kMaxIterations) return std::unexpected(invalid_file());
  if (lanes < kMinLanes || lanes > kMaxLanes) return std::unexpected(invalid_file());
  return {};
}

std::expected<EncryptedFileHeader, std::string> parse_encrypted_header(std::span<const std::uint8_t> bytes) {
  // The smallest possible file is 88 + 16 = 104 bytes, an empty document. Testing this first keeps
  // all the fixed-offset reads below within bounds.
  if (bytes.size() < kEncryptedHeaderSize + kAuthTagSize || !has_encrypted_magic(bytes) ||
      read_u32(bytes, kVersionOffset) != kVersionWord) {
    return std::unexpected(invalid_file());
  }
  EncryptedFileHeader header;
  header.memory_kib = read_u32(bytes, kMemoryOffset);
  header.iterations = read_u32(bytes, kIterationsOffset);
  header.lanes = read_u32(bytes, kLanesOffset);
  if (auto ok = check_kdf_params(header.memory_kib, header.iterations, header.lanes); !ok) {
    return std::unexpected(ok.error());
  }
  header.sealed_length = read_u64(bytes, kSealedLengthOffset);
  // The length must match the rest of the file exactly, so truncated files and trailing bytes are
  // both refused. For a 1,000-byte document the field holds 1,016 and the file has 1,104 bytes.
  // The subtraction cannot wrap after the size test above.
  if (header.sealed_length < kAuthTagSize || header.sealed_length > kMaxSealedLength ||
      bytes.size() - kEncryptedHeaderSize != header.sealed_length) {
    return std::unexpected(invalid_file());
  }
  copy_out(bytes, kPasswordSaltOffset, header.password_key_salt);
  copy_out(bytes, kContentSaltOffset, header.content_key_salt);
  copy_out(bytes, kNonceOffset, header.nonce);
  return header;
}

std::expected<EncryptionSession, std::string> derive_password_key(std::string_view password,
                                                                  std::span<const std::uint8_t, kSaltSize> salt,
                                                                  std::uint32_t memory_kib, std::uint32_t iterations,
                                                                  std::uint32_t lanes) {
  // The costs come from the file; they are bounded before any work starts.
  if (auto ok = check_kdf_params(memory_kib, iterations, lanes); !ok) return std::unexpected(ok.error());
  EncryptionSession session;
  // The salt and costs are kept beside the key because later saves write them into the header and
  // decrypt_vorevi_document_with_session compares them with the file's.
  std::copy(salt.begin(), salt.end(), session.password_key_salt.begin());
  session.memory_kib = memory_kib;
  session.iterations = iterations;
  session.lanes = lanes;
  // The password is used without any text normalisation. An accented letter typed as one code
  // point and the same letter typed as base plus accent give different keys.
  const std::span<const std::uint8_t> password_bytes(reinterpret_cast<const std::uint8_t*>(password.data()),
                                                     password.size());
  // The key is written straight into the session, so there is no temporary copy to wipe.
  if (!primitives::argon2id(password_bytes, salt, {}, {}, memory_kib, iterations, lanes, session.password_key)) {
    return std::unexpected(decryption_failed());
  }
  return session;
}

namespace {
struct NewKeyCosts {
  std::uint32_t memory_kib = kNewKeyMemoryKib;
  std::uint32_t iterations = kNewKeyIterations;
  std::uint32_t lanes = kNewKeyLanes;
};
// Guards the three costs as one set, so a reader cannot see a mixture of old and new values.
std::mutex new_key_costs_mutex;
NewKeyCosts new_key_costs;
}  // namespace

// Values are not checked here; a set outside the accepted range makes the next
// derive_new_password_key call fail.
void set_new_key_costs_for_tests(std::uint32_t memory_kib, std::uint32_t iterations, std::uint32_t lanes) {
  std::lock_guard<std::mutex> guard(new_key_costs_mutex);
  new_key_costs = NewKeyCosts{memory_kib, iterations, lanes};
}

void clear_new_key_costs_for_tests() {
  std::lock_guard<std::mutex> guard(new_key_costs_mutex);
  new_key_costs = NewKeyCosts{};
}

std::expected<EncryptionSession, std::string> derive_new_password_key(std::string_view password) {
  NewKeyCosts costs;
  {
    // The lock covers only the copy. Argon2 runs after it is released, so slow derivations do not
    // block each other.
    std::lock_guard<std::mutex> guard(new_key_costs_mutex);
    costs = new_key_costs;
  }
  std::array<std::uint8_t, kSaltSize> salt{};
  // A failing random source leaves no key to derive; reported as a failed derivation.
  if (!platform::secure_random_bytes(salt.data(), salt.size())) return std::unexpected(decryption_failed());
  return derive_password_key(password, salt, costs.memory_kib, costs.iterations, costs.lanes);
}

std::expected<ContentKey, std::string> derive_content_key(std::span<const std::uint8_t, kPasswordKeySize> password_key,
                                                          std::span<const std::uint8_t, kSaltSize> content_key_salt) {
  // The size of this key's array decides how many bytes HKDF produces. On failure the destructor
  // clears it as the function returns.
  ContentKey key;
  const std::span<const std::uint8_t> info(reinterpret_cast<const std::uint8_t*>(kContentKeyLabel.data()),
                                           kContentKeyLabel.size());
  if (!primitives::hkdf_sha256(content_key_salt, password_key, info, key.bytes)) {
    return std::unexpected(invalid_file());
  }
  return key;
}

namespace {

// Fills the 88 header bytes at `h` and seals `plaintext_size` bytes from
// `plaintext` into `sealed` (which may be the same address: in place).
std::expected<void, std::string> seal_document(const EncryptionSession& session, std::uint8_t* h,
                                               const std::uint8_t* plaintext, std::size_t plaintext_size,
                                               std::uint8_t* sealed,
                                               std::span<const std::uint8_t, kSaltSize> content_key_salt,
                                               std::span<const std::uint8_t, kNonceSize> nonce) {
  // Checked again although some callers have done so, because the in-frame path relies on this
  // test alone.
  if (plaintext_size > kMaxPlaintextLength) return std::unexpected(invalid_file());
  // A session with costs a reader would refuse would write an unreadable file.
  if (auto ok = check_kdf_params(session.memory_kib, session.iterations, session.lanes); !ok) {
    return std::unexpected(ok.error());
  }
  // At the largest plaintext this is 536,870,896 + 16 = 536,870,912, exactly the limit the parser
  // still accepts.
  const std::uint64_t sealed_length = plaintext_size + kAuthTagSize;
  // The whole header must be in place before sealing, since the tag covers it; changing any of its
  // bytes afterwards makes the file fail to open. Steps after this one can still fail, so a buffer
  // that starts with the magic is not necessarily sealed. Only the return value tells.
  std::copy(kEncryptedMagic.begin(), kEncryptedMagic.end(), h);
  write_u32(h + kVersionOffset, kVersionWord);
  write_u32(h + kMemoryOffset, session.memory_kib);
  write_u32(h + kIterationsOffset, session.iterations);
  write_u32(h + kLanesOffset, session.lanes);
  std::copy(session.password_key_salt.begin(), session.password_key_salt.end(), h + kPasswordSaltOffset);
  std::copy(content_key_salt.begin(), content_key_salt.end(), h + kContentSaltOffset);
  std::copy(nonce.begin(), nonce.end(), h + kNonceOffset);
  write_u64(h + kSealedLengthOffset, sealed_length);

  auto key = derive_content_key(session.password_key, content_key_salt);
  if (!key) return std::unexpected(key.error());
  if (!primitives::xchacha_seal(key->bytes, nonce, std::span<const std::uint8_t>(h, kEncryptedHeaderSize),
                                std::span<const std::uint8_t>(plaintext, plaintext_size),
                                std::span<std::uint8_t>(sealed, sealed_length))) {
    return std::unexpected(invalid_file());
  }
  return {};  // the content key wipes itself; libsodium wipes its own cipher state
}

bool draw_salt_and_nonce(std::array<std::uint8_t, kSaltSize>& content_key_salt,
                         std::array<std::uint8_t, kNonceSize>& nonce) {
  // If either draw fails the result is false and neither array may be used.
  return platform::secure_random_bytes(content_key_salt.data(), content_key_salt.size()) &&
         platform::secure_random_bytes(nonce.data(), nonce.size());
}

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> encrypt_vorevi_document_with(
    const EncryptionSession& session, std::span<const std::uint8_t> plaintext,
    std::span<const std::uint8_t, kSaltSize> content_key_salt, std::span<const std::uint8_t, kNonceSize> nonce) {
  // Refuses an oversized document before allocating a buffer for it.
  if (plaintext.size() > kMaxPlaintextLength) return std::unexpected(invalid_file());
  // An ordinary vector is enough here: the plaintext stays in the caller's memory and only header,
  // ciphertext and tag are written to this one.
  std::vector<std::uint8_t> file(kEncryptedHeaderSize + plaintext.size() + kAuthTagSize);
  auto sealed = seal_document(session, file.data(), plaintext.data(), plaintext.size(),
                              file.data() + kEncryptedHeaderSize, content_key_salt, nonce);
  if (!sealed) return std::unexpected(sealed.error());
  return file;
}

DocumentFrame make_document_frame(std::span<const std::uint8_t> document) {
  DocumentFrame frame;
  // Resizing zero-fills the buffer, including the spare room at both ends that sealing later
  // overwrites.
  frame.bytes.resize(kEncryptedHeaderSize + document.size() + kAuthTagSize);
  std::copy(document.begin(), document.end(), frame.bytes.begin() + kEncryptedHeaderSize);
  return frame;
}

std::expected<void, std::string> encrypt_vorevi_document_in_frame(const EncryptionSession& session,
                                                                  DocumentFrame& frame) {
  // Also keeps the size computation below from wrapping. A frame of exactly 104 bytes holds an
  // empty document.
  if (frame.bytes.size() < kEncryptedHeaderSize + kAuthTagSize) return std::unexpected(invalid_file());
  std::array<std::uint8_t, kSaltSize> content_key_salt{};
  std::array<std::uint8_t, kNonceSize> nonce{};
  if (!draw_salt_and_nonce(content_key_salt, nonce)) return std::unexpected(invalid_file());
  std::uint8_t* document = frame.bytes.data() + kEncryptedHeaderSize;
  const std::size_t size = frame.bytes.size() - kEncryptedHeaderSize - kAuthTagSize;
  // Source and destination are the same address: ciphertext replaces the document byte for byte
  // and the tag lands in the 16 spare bytes. Sealing does not change the frame's size or mark it,
  // so a second call would encrypt the ciphertext again; put a plain document back in before
  // reusing a frame.
  return seal_document(session, frame.bytes.data(), document, size, document, content_key_salt, nonce);
}

std::expected<std::vector<std::uint8_t>, std::string> encrypt_vorevi_document(const EncryptionSession& session,
                                                                              std::span<const std::uint8_t> plaintext) {
  if (plaintext.size() > kMaxPlaintextLength) return std::unexpected(invalid_file());
  std::array<std::uint8_t, kSaltSize> content_key_salt{};
  std::array<std::uint8_t, kNonceSize> nonce{};
  if (!draw_salt_and_nonce(content_key_salt, nonce)) return std::unexpected(invalid_file());
  return encrypt_vorevi_document_with(session, plaintext, content_key_salt, nonce);
}

std::expected<SecretBytes, std::string> decrypt_vorevi_document_with_session(std::span<const std::uint8_t> file_bytes,
                                                                            const EncryptionSession& session) {
  auto header = parse_encrypted_header(file_bytes);
  if (!header) return std::unexpected(header.error());
  // A different salt or cost means the session's key belongs to another derivation, so the attempt
  // ends before any decryption. The content-key salt and nonce are deliberately not compared: they
  // change with each save, and the same session must still open the newer file.
  if (header->password_key_salt != session.password_key_salt || header->memory_kib != session.memory_kib ||
      header->iterations != session.iterations || header->lanes != session.lanes) {
    return std::unexpected(decryption_failed());
  }
  auto key = derive_content_key(session.password_key, header->content_key_salt);
  if (!key) return std::unexpected(decryption_failed());
  // The parser guarantees a sealed length of at least 16, so this cannot wrap. The buffer wipes
  // itself if opening fails below.
  SecretBytes plaintext(header->sealed_length - kAuthTagSize);
  // The header is authenticated as the raw bytes from the file, not rebuilt from the parsed
  // fields.
  const auto header_bytes = file_bytes.first(kEncryptedHeaderSize);
  const auto sealed = file_bytes.subspan(kEncryptedHeaderSize);
  if (!primitives::xchacha_open(key->bytes, header->nonce, header_bytes, sealed, plaintext)) {
    return std::unexpected(decryption_failed());
  }
  return plaintext;
}

std::expected<DecryptedDocument, std::string> decrypt_vorevi_document(std::span<const std::uint8_t> file_bytes,
                                                                      std::string_view password) {
  // Parsed here to obtain the salt and costs, and once more inside the session variant. The
  // repetition is cheap next to the Argon2 run between them.
  auto header = parse_encrypted_header(file_bytes);
  if (!header) return std::unexpected(header.error());
  auto session =
      derive_password_key(password, header->password_key_salt, header->memory_kib, header->iterations, header->lanes);
  if (!session) return std::unexpected(decryption_failed());
  auto plaintext = decrypt_vorevi_document_with_session(file_bytes, *session);
  // A wrong password and altered content both surface as a failed tag check, so they cannot be
  // told apart and share one error.
  if (!plaintext) return std::unexpected(decryption_failed());  // the session wipes itself on the way out
  // Both parts are moved: the plaintext buffer changes owner without being copied, and the local
  // session is wiped once its key has been handed over. The caller can save again with the
  // returned session.
  return DecryptedDocument{std::move(*plaintext), std::move(*session)};
}

}  // namespace nestkeep::files
