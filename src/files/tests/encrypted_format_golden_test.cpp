// Encrypted files written once by an earlier build. Every later build must
// open them and, given the same salts and nonce, write them again byte for
// byte: this pins the header layout, the Argon2id costs as read from the
// header (one and four lanes), the HKDF label and the cipher.
//
// The files were made by the disabled test below; rerun it only when a new
// format version is introduced (never to make a failing build pass):
//   nk_files_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteGoldenFiles'
#include <gtest/gtest.h>

#include <filesystem>

#include "files/encrypted_format.h"
#include "files/tests/encryption_test_support.h"

namespace nestkeep::files {
namespace {

using test_support::bytes_of;
using test_support::read_file;
using test_support::write_file;

const std::filesystem::path kGoldenDir = std::filesystem::path(NK_SOURCE_DIR) / "src/files/tests/golden";

struct GoldenCase {
  const char* file;
  const char* password;  // UTF-8 bytes exactly as typed
  std::uint32_t memory_kib;
  std::uint32_t iterations;
  std::uint32_t lanes;
  std::uint8_t seed;  // salts and nonce are seed, seed+1, ... (only for writing the golden file)
};

constexpr GoldenCase kGoldenCases[] = {
    {"encrypted_v1_lanes1.nestkeep", "Gr\xC3\xBC\xC3\x9F" "e aus dem Tresor \xF0\x9F\x94\x90", 8192, 2, 1, 0x11},
    {"encrypted_v1_lanes4.nestkeep", "four lanes, one key", 16384, 1, 4, 0x77},
};

// The document the golden files hold: a few recognisable bytes and every byte value.
std::vector<std::uint8_t> golden_plaintext() {
  auto bytes = bytes_of("PK\x03\x04 Nestkeep golden document\n");
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
  return bytes;
}

template <std::size_t N>
std::array<std::uint8_t, N> seeded(std::uint8_t seed) {
  std::array<std::uint8_t, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<std::uint8_t>(seed + i);
  return out;
}

class EncryptedFormatGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(EncryptedFormatGolden, DecryptsAndReencryptsByteForByte) {
  const GoldenCase& c = GetParam();
  const auto golden = read_file(kGoldenDir / c.file);
  ASSERT_FALSE(golden.empty()) << "missing golden file " << c.file;
  const auto plaintext = read_file(kGoldenDir / "encrypted_v1_plaintext.bin");
  ASSERT_EQ(plaintext, golden_plaintext());

  auto header = parse_encrypted_header(golden);
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->memory_kib, c.memory_kib);
  EXPECT_EQ(header->iterations, c.iterations);
  EXPECT_EQ(header->lanes, c.lanes);

  auto opened = decrypt_vorevi_document(golden, c.password);
  ASSERT_TRUE(opened.has_value()) << opened.error();
  EXPECT_EQ(std::vector<std::uint8_t>(opened->plaintext.begin(), opened->plaintext.end()), plaintext);

  auto again = encrypt_vorevi_document_with(opened->session, plaintext, header->content_key_salt, header->nonce);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(*again, golden) << "the encrypted format changed: existing files would no longer open";

  auto wrong = decrypt_vorevi_document(golden, std::string(c.password) + "!");
  ASSERT_FALSE(wrong.has_value());
  EXPECT_EQ(wrong.error(), kDecryptionFailed);
}

INSTANTIATE_TEST_SUITE_P(Files, EncryptedFormatGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) { return std::string("lanes") + std::to_string(info.param.lanes); });

TEST(EncryptedFormatGoldenWriter, DISABLED_WriteGoldenFiles) {
  std::filesystem::create_directories(kGoldenDir);
  const auto plaintext = golden_plaintext();
  write_file(kGoldenDir / "encrypted_v1_plaintext.bin", plaintext);
  for (const GoldenCase& c : kGoldenCases) {
    const auto salt = seeded<kSaltSize>(c.seed);
    auto session = derive_password_key(c.password, salt, c.memory_kib, c.iterations, c.lanes);
    ASSERT_TRUE(session.has_value());
    auto file = encrypt_vorevi_document_with(*session, plaintext, seeded<kSaltSize>(c.seed + 0x20),
                                             seeded<kNonceSize>(c.seed + 0x40));
    ASSERT_TRUE(file.has_value());
    write_file(kGoldenDir / c.file, *file);
  }
}

}  // namespace
}  // namespace nestkeep::files
