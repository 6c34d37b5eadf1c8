// libFuzzer target over the encrypted-file reader: the header parser, the
// decryptor with an already derived key session, and (for cheap headers) the
// full password path. Built by tests/native/crypto/fuzz.sh with clang; not
// part of the application.
//
// Invariants checked on every input:
// - nothing crashes, leaks or reads out of bounds (AddressSanitizer, UBSan);
// - an accepted header describes exactly the input's size and costs in range;
// - every failure is one of the two documented codes;
// - whatever opens re-encrypts into a file that opens to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "files/encrypted_format.h"

namespace {

using namespace nestkeep::files;

// The key session of the golden file encrypted_v1_lanes1.nestkeep, so that
// the seed corpus (the golden files) starts the fuzzer on files that open.
constexpr std::string_view kPassword = "Gr\xC3\xBC\xC3\x9F" "e aus dem Tresor \xF0\x9F\x94\x90";

const EncryptionSession& golden_session() {
  static const EncryptionSession session = [] {
    std::array<std::uint8_t, kSaltSize> salt{};
    for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<std::uint8_t>(0x11 + i);
    auto derived = derive_password_key(kPassword, salt, 8192, 2, 1);
    if (!derived) std::abort();
    return *derived;
  }();
  return session;
}

void require(bool condition) {
  if (!condition) std::abort();
}

bool is_documented_code(const std::string& error) {
  return error == kInvalidEncryptedFile || error == kDecryptionFailed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const EncryptionSession& session = golden_session();

  auto header = parse_encrypted_header(bytes);
  if (header) {
    require(has_encrypted_magic(bytes));
    require(size == kEncryptedHeaderSize + header->sealed_length);
    require(header->sealed_length >= kAuthTagSize && header->sealed_length <= kMaxSealedLength);
    require(check_kdf_params(header->memory_kib, header->iterations, header->lanes).has_value());
  } else {
    require(header.error() == kInvalidEncryptedFile);
  }

  auto opened = decrypt_vorevi_document_with_session(bytes, session);
  if (!opened) {
    require(is_documented_code(opened.error()));
    // A bad header is reported as such, never as a wrong password.
    require(header.has_value() || opened.error() == kInvalidEncryptedFile);
  } else {
    require(header.has_value());
    require(opened->size() == header->sealed_length - kAuthTagSize);
    auto again = encrypt_vorevi_document(session, *opened);
    require(again.has_value());
    auto reopened = decrypt_vorevi_document_with_session(*again, session);
    require(reopened.has_value() && *reopened == *opened);
  }

  // The full password path runs Argon2 with the header's own costs (8 MiB and
  // up), so only a sample of the cheapest headers takes it: the files that
  // opened, and one in 256 of the others. Costs out of range never get this
  // far (the header check refuses them first).
  const bool cheap = header && header->memory_kib <= 8192 && header->iterations <= 2 && header->lanes <= 2;
  if (cheap && (opened.has_value() || data[size - 1] == 0)) {
    auto full = decrypt_vorevi_document(bytes, kPassword);
    if (full) {
      require(opened.has_value() && full->plaintext == *opened);
    } else {
      require(is_documented_code(full.error()));
    }
  }
  return 0;
}
