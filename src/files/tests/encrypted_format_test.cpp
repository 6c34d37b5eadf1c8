// The encrypted document format: known answers of the three primitives, the
// exact header layout, the bounds a hostile header cannot get past, and the
// authentication of every byte.
#include "files/encrypted_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "files/tests/encryption_test_support.h"

namespace nestkeep::files {
namespace {

using test_support::bytes_of;
using test_support::from_hex;
using test_support::to_hex;

// Small Argon2 costs keep the suite fast; the format accepts them.
constexpr std::uint32_t kFastMemory = kMinMemoryKib;
// One pass and one lane are also the lowest values the format takes; CostBoundsAreInclusive shows
// 0 refused for both.
constexpr std::uint32_t kFastIterations = 1;
constexpr std::uint32_t kFastLanes = 1;

// Derives a repeatable session: the salt counts up from salt_seed, so the default 7 gives the
// bytes 7 to 22. The same password and seed lead to the same key in each test run, while another
// seed gives the same password a different salt and so a different key.
EncryptionSession fast_session(std::string_view password, std::uint8_t salt_seed = 7) {
  std::array<std::uint8_t, kSaltSize> salt{};
  for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<std::uint8_t>(salt_seed + i);
  auto session = derive_password_key(password, salt, kFastMemory, kFastIterations, kFastLanes);
  EXPECT_TRUE(session.has_value());
  // The move leaves the local session's key zeroed, as the wipe test at the end checks, so one
  // copy of the key goes out to the caller.
  return std::move(*session);
}

// Encrypts with a content-key salt of A0 to AF and a nonce of 40 to 57 (hex), so the bytes depend
// on nothing but the session and the plaintext. That lets the layout test compare against literals
// and the tamper tests change known offsets. encrypt_vorevi_document differs in drawing both
// values anew for each write.
std::vector<std::uint8_t> encrypt_fixed(const EncryptionSession& session, std::span<const std::uint8_t> plaintext) {
  std::array<std::uint8_t, kSaltSize> content_salt{};
  std::array<std::uint8_t, kNonceSize> nonce{};
  for (std::size_t i = 0; i < content_salt.size(); ++i) content_salt[i] = static_cast<std::uint8_t>(0xA0 + i);
  for (std::size_t i = 0; i < nonce.size(); ++i) nonce[i] = static_cast<std::uint8_t>(0x40 + i);
  auto file = encrypt_vorevi_document_with(session, plaintext, content_salt, nonce);
  EXPECT_TRUE(file.has_value());
  return std::move(*file);
}

// Overwrites four bytes in place, lowest byte first, as the header stores its costs: 8191 (0x1FFF)
// becomes FF 1F 00 00. The vector must already reach offset + 4; nothing here grows it.
void put_u32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The eight-byte form, used for the sealed length at offset 80. The value has to be 64 bits wide,
// because the last shift is by 56.
void put_u64(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint64_t value) {
  for (std::size_t i = 0; i < 8; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// --- Known answers ---------------------------------------------------------

TEST(EncryptedFormatKnownAnswers, Argon2idMatchesRfc9106) {
  // 32 KiB, 3 passes and 4 lanes are the costs of the published vector. The memory lies far under
  // the format's minimum of 8192 KiB, so this works only because the primitive leaves the format's
  // bounds to its callers.
  const std::vector<std::uint8_t> password(32, 0x01), salt(16, 0x02), secret(8, 0x03), ad(12, 0x04);
  std::array<std::uint8_t, 32> tag{};
  ASSERT_TRUE(primitives::argon2id(password, salt, secret, ad, 32, 3, 4, tag));
  EXPECT_EQ(to_hex(tag), "0d640df58d78766c08c037a34a8b53c9d01ef0452d75b65eb52520e96b01e659");
}

TEST(EncryptedFormatKnownAnswers, HkdfSha256MatchesRfc5869TestCase1) {
  const std::vector<std::uint8_t> ikm(22, 0x0b);
  const auto salt = from_hex("000102030405060708090a0b0c");
  const auto info = from_hex("f0f1f2f3f4f5f6f7f8f9");
  // 42 bytes is more than one SHA-256 block, so the answer covers a second expand round and its
  // truncation: 32 bytes from the first block and 10 from the next.
  std::array<std::uint8_t, 42> okm{};
  // Salt, key material and info are plain byte sequences, so swapping two of them would still
  // compile; the comparison below is what catches it.
  ASSERT_TRUE(primitives::hkdf_sha256(salt, ikm, info, okm));
  EXPECT_EQ(to_hex(okm),
            "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865");
}

TEST(EncryptedFormatKnownAnswers, XChaCha20Poly1305MatchesDraftVector) {
  const auto key = from_hex("808182838485868788898a8b8c8d8e8f909192939495969798999a9b9c9d9e9f");
  const auto nonce = from_hex("404142434445464748494a4b4c4d4e4f5051525354555657");
  const auto ad = from_hex("50515253c0c1c2c3c4c5c6c7");
  const auto plaintext = bytes_of(
      "Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the future, sunscreen "
      "would be it.");
  // The first four rows are the ciphertext, 3 * 32 + 18 = 114 bytes, as long as the plaintext. The
  // last row is the 16-byte tag, which xchacha_seal appends in the same buffer.
  const std::string expected =
      "bd6d179d3e83d43b9576579493c0e939572a1700252bfaccbed2902c21396cbb"
      "731c7f1b0b4aa6440bf3a82f4eda7e39ae64c6708c54c216cb96b72e1213b452"
      "2f8c9ba40db5d945b11b69b982c1bb9e3f3fac2bc369488f76b2383565d3fff9"
      "21f9664c97637da9768812f615c68b13b52e"
      "c0875924c1c7987947deafd8780acf49";
  std::vector<std::uint8_t> sealed(plaintext.size() + kAuthTagSize);
  // from_hex gives a length known only at run time, while the primitive wants fixed-size spans.
  // The hex strings above must therefore supply the full 32 key bytes and 24 nonce bytes, since
  // these constructors take the size on trust.
  std::span<const std::uint8_t, 32> key_span(key.data(), 32);
  std::span<const std::uint8_t, kNonceSize> nonce_span(nonce.data(), kNonceSize);
  ASSERT_TRUE(primitives::xchacha_seal(key_span, nonce_span, ad, plaintext, sealed));
  EXPECT_EQ(to_hex(sealed), expected);

  std::vector<std::uint8_t> opened(plaintext.size());
  ASSERT_TRUE(primitives::xchacha_open(key_span, nonce_span, ad, sealed, opened));
  EXPECT_EQ(opened, plaintext);
  // The last byte belongs to the tag. The ciphertext, key, nonce and associated data stay right,
  // so the refusal must come from comparing the tag.
  sealed.back() ^= 1;
  EXPECT_FALSE(primitives::xchacha_open(key_span, nonce_span, ad, sealed, opened));
}

TEST(EncryptedFormatKnownAnswers, ContentKeyLabelIsFrozenAt43AsciiBytes) {
  ASSERT_EQ(kContentKeyLabel.size(), 43u);
  // Both halves of the range are needed whatever the sign of char: a byte of 0x80 or more fails
  // the first half where char is signed and the second where it is unsigned. A terminating zero
  // counted into the label would fail too.
  for (char c : kContentKeyLabel) EXPECT_TRUE(c >= 0x20 && c < 0x7f);
  // The golden files (encrypted_format_golden_test) pin the label's bytes.
}

// --- Layout ----------------------------------------------------------------

TEST(EncryptedFormat, HeaderIsLaidOutLittleEndianAsDocumented) {
  const auto session = fast_session("layout");
  const auto plaintext = bytes_of("0123456789");
  const auto file = encrypt_fixed(session, plaintext);
  ASSERT_EQ(file.size(), kEncryptedHeaderSize + plaintext.size() + kAuthTagSize);

  // Built field by field in file order: 8 magic, 4 version and reserved, 12 cost, 16 + 16 salt, 24
  // nonce and 8 length bytes make 88. A field that moves or changes width shifts everything after
  // it and breaks the comparison.
  std::string expected_header = to_hex(bytes_of("NKPENC01"));
  expected_header += "01010100";                                  // version bytes and reserved byte
  expected_header += "00200000" "01000000" "01000000";            // 8192 KiB, 1 pass, 1 lane
  expected_header += to_hex(session.password_key_salt);           // password-key salt
  expected_header += "a0a1a2a3a4a5a6a7a8a9aaabacadaeaf";          // content-key salt
  expected_header += "404142434445464748494a4b4c4d4e4f5051525354555657";  // nonce
  expected_header += "1a00000000000000";                          // L = 10 + 16
  EXPECT_EQ(to_hex(std::span(file).first(kEncryptedHeaderSize)), expected_header);

  auto header = parse_encrypted_header(file);
  ASSERT_TRUE(header.has_value());
  // The length field counts ciphertext and tag together but not the header, so the file size is 88
  // + sealed_length, here 88 + 26 = 114.
  EXPECT_EQ(header->sealed_length, 26u);
  EXPECT_EQ(header->memory_kib, kFastMemory);
  EXPECT_EQ(header->iterations, kFastIterations);
  EXPECT_EQ(header->lanes, kFastLanes);
  EXPECT_EQ(header->password_key_salt, session.password_key_salt);
}

TEST(EncryptedFormat, EmptyPlaintextGivesA104ByteFileThatDecryptsToNothing) {
  const auto session = fast_session("empty");
  // 88 header bytes plus a 16-byte tag, with no ciphertext between them, make the smallest file
  // the format allows. The tag still authenticates the header, so an empty document is a real
  // result and not an error.
  auto file = encrypt_vorevi_document(session, {});
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->size(), 104u);
  auto opened = decrypt_vorevi_document(*file, "empty");
  ASSERT_TRUE(opened.has_value()) << opened.error();
  EXPECT_TRUE(opened->plaintext.empty());
}

TEST(EncryptedFormat, RoundTripReturnsTheSessionOfTheHeader) {
  const std::string password = "correct horse \xC3\xA9\xF0\x9F\x94\x91";  // passwords are raw UTF-8 bytes
  const auto session = fast_session(password);
  const auto plaintext = bytes_of("PK\x03\x04 a small document");
  auto file = encrypt_vorevi_document(session, plaintext);
  ASSERT_TRUE(file.has_value());
  auto opened = decrypt_vorevi_document(*file, password);
  ASSERT_TRUE(opened.has_value()) << opened.error();
  EXPECT_EQ(std::vector<std::uint8_t>(opened->plaintext.begin(), opened->plaintext.end()), plaintext);
  // Decryption derives this key again from the password and from the salt and costs in the header.
  // Equal keys mean that the returned session can encrypt later saves without asking for the
  // password.
  EXPECT_EQ(opened->session.password_key, session.password_key);
  EXPECT_EQ(opened->session.password_key_salt, session.password_key_salt);
  EXPECT_EQ(opened->session.memory_kib, kFastMemory);
}

TEST(EncryptedFormat, TwoWritesWithOneSessionDifferAndBothDecrypt) {
  const auto session = fast_session("twice");
  const auto plaintext = bytes_of("same content");
  auto first = encrypt_vorevi_document(session, plaintext);
  auto second = encrypt_vorevi_document(session, plaintext);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  // Same password-key salt and costs, new content-key salt and nonce.
  EXPECT_TRUE(std::equal(first->begin(), first->begin() + 40, second->begin()));
  // Bytes 40 to 79 are the 16-byte content-key salt and the 24-byte nonce. The comparison stops at
  // 80 because the sealed length that follows is the same for two equally long documents.
  EXPECT_FALSE(std::equal(first->begin() + 40, first->begin() + 80, second->begin() + 40));
  // This loop opens both files with the kept key and no derivation. The password check after it
  // shows that the second write did not tie the file to the session object.
  for (const auto* file : {&*first, &*second}) {
    auto opened = decrypt_vorevi_document_with_session(*file, session);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(std::vector<std::uint8_t>(opened->begin(), opened->end()), plaintext);
  }
  auto opened = decrypt_vorevi_document(*second, "twice");
  EXPECT_TRUE(opened.has_value());
}

TEST(EncryptedFormat, FrameIsEncryptedWhereItLies) {
  const auto session = fast_session("frame");
  const auto document = bytes_of("a document that must not stay readable in memory");
  DocumentFrame frame = make_document_frame(document);
  ASSERT_TRUE(std::ranges::equal(frame.document(), document));
  // Taken before encryption to prove that the vector is not reallocated. Growing it would leave
  // the readable document behind in the freed block, so the frame has to be made with room for the
  // header and tag from the start.
  const std::uint8_t* buffer = frame.bytes.data();
  ASSERT_TRUE(encrypt_vorevi_document_in_frame(session, frame));
  EXPECT_EQ(frame.bytes.data(), buffer);  // no new buffer
  EXPECT_EQ(frame.bytes.size(), kEncryptedHeaderSize + document.size() + kAuthTagSize);
  // Looks for the first ten bytes, "a document", anywhere in the buffer. Reaching the end means
  // that the plaintext was overwritten by its ciphertext and not left beside it.
  EXPECT_EQ(std::search(frame.bytes.begin(), frame.bytes.end(), document.begin(), document.begin() + 10),
            frame.bytes.end());
  const std::vector<std::uint8_t> file(frame.bytes.begin(), frame.bytes.end());
  auto opened = decrypt_vorevi_document(file, "frame");
  ASSERT_TRUE(opened.has_value());
  EXPECT_TRUE(std::ranges::equal(opened->plaintext, document));

  DocumentFrame empty = make_document_frame({});
  ASSERT_TRUE(encrypt_vorevi_document_in_frame(session, empty));
  EXPECT_EQ(empty.bytes.size(), 104u);
  // A frame needs at least 88 + 16 = 104 bytes, and this one stops at 88. Its size must be checked
  // before the document length is worked out, as 88 - 104 would wrap to a huge unsigned number.
  DocumentFrame broken;
  broken.bytes.resize(kEncryptedHeaderSize);  // no room for the tag
  EXPECT_EQ(encrypt_vorevi_document_in_frame(session, broken).error(), kInvalidEncryptedFile);
}

TEST(EncryptedFormat, WrongPasswordIsADecryptionFailureNeverAnInvalidFile) {
  const auto session = fast_session("right");
  auto file = encrypt_vorevi_document(session, bytes_of("secret"));
  ASSERT_TRUE(file.has_value());
  // A missing last letter, an added space and a change of case must each fail: the password is
  // used byte for byte, without trimming, folding or prefix matching.
  for (const char* wrong : {"wrong", "", "righ", "right ", "RIGHT"}) {
    auto opened = decrypt_vorevi_document(*file, wrong);
    ASSERT_FALSE(opened.has_value()) << wrong;
    EXPECT_EQ(opened.error(), kDecryptionFailed) << wrong;
  }
}

TEST(EncryptedFormat, EmptyPasswordIsAcceptedByTheFormat) {
  // The format derives a key from zero password bytes like from any others, so a rule on password
  // length cannot be expected from this layer.
  const auto session = fast_session("");
  auto file = encrypt_vorevi_document(session, bytes_of("x"));
  ASSERT_TRUE(file.has_value());
  auto opened = decrypt_vorevi_document(*file, "");
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(opened->plaintext.size(), 1u);
}

TEST(EncryptedFormat, PlaintextOverTheLimitIsRefusedBeforeAnyWork) {
  const auto session = fast_session("big");
  // Allocated but never touched: the size check comes before any read.
  auto huge = std::make_unique_for_overwrite<std::uint8_t[]>(kMaxPlaintextLength + 1);
  // The session is valid and the length is just one byte over the limit, which leaves the size as
  // the one possible reason for the refusal.
  auto too_big = encrypt_vorevi_document(session, std::span<const std::uint8_t>(huge.get(), kMaxPlaintextLength + 1));
  ASSERT_FALSE(too_big.has_value());
  EXPECT_EQ(too_big.error(), kInvalidEncryptedFile);
}

TEST(EncryptedFormat, SessionWithCostsOutOfRangeWritesNothing) {
  auto session = fast_session("costs");
  // The key was derived with one lane, and the field is changed afterwards. Encryption copies the
  // costs into the header, so it checks them again; otherwise it would write a file that
  // parse_encrypted_header refuses to open even with the right password.
  session.lanes = 5;
  auto file = encrypt_vorevi_document(session, bytes_of("x"));
  ASSERT_FALSE(file.has_value());
  EXPECT_EQ(file.error(), kInvalidEncryptedFile);
}

// --- Header checks -----------------------------------------------------------

struct HeaderCase {
  // Becomes part of the GoogleTest name, so it must be unique in the list and made of letters,
  // digits or underscores.
  const char* name;
  // Edits a valid 117-byte file in place: 88 header bytes, 13 bytes of text and the tag. It may
  // also change the file's length.
  std::function<void(std::vector<std::uint8_t>&)> change;
};

class EncryptedHeaderRefused : public ::testing::TestWithParam<HeaderCase> {};

// Each of these is refused with VOREVI_INVALID_ENCRYPTED_FILE by the header
// check alone, and decryption stops there (a hostile cost never reaches
// Argon2: the maximum costs would take seconds and gigabytes).
TEST_P(EncryptedHeaderRefused, BeforeAnyKeyDerivation) {
  // Static, so that the key is derived once per process and shared by the cases. The file below is
  // made afresh for each case, which keeps one change from leaking into the next.
  static const auto session = fast_session("header");
  auto file = encrypt_fixed(session, bytes_of("header checks"));
  GetParam().change(file);
  auto header = parse_encrypted_header(file);
  ASSERT_FALSE(header.has_value());
  EXPECT_EQ(header.error(), kInvalidEncryptedFile);
  // The password is the right one for the unchanged file. If the header check let the change
  // through, the result would be a decryption failure or a success, so this exact code shows where
  // decryption stopped.
  auto opened = decrypt_vorevi_document(file, "header");
  ASSERT_FALSE(opened.has_value());
  EXPECT_EQ(opened.error(), kInvalidEncryptedFile);
}

// The cost cases sit one step outside 8192 to 262144 KiB, 1 to 10 passes and 1 to 4 lanes, or far
// beyond. SealedLengthWraps stores 2^64 - 88, which wraps to 0 when the 88 header bytes are added,
// so a sum that overflows must not pass as a size. SealedLength15 cuts the file to 88 + 15 = 103
// bytes and stores 15: length and size agree, and just the minimum of 16 for the tag can refuse
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncryptedHeaderRefused,
    ::testing::Values(
        HeaderCase{"Magic", [](auto& f) { f[7] = '2'; }},
        HeaderCase{"Version8", [](auto& f) { f[8] = 2; }},
        HeaderCase{"Version9", [](auto& f) { f[9] = 0; }},
        HeaderCase{"Version10", [](auto& f) { f[10] = 0; }},
        HeaderCase{"Reserved11", [](auto& f) { f[11] = 1; }},
        HeaderCase{"Memory8191", [](auto& f) { put_u32(f, 12, 8191); }},
        HeaderCase{"Memory262145", [](auto& f) { put_u32(f, 12, 262145); }},
        HeaderCase{"MemoryHuge", [](auto& f) { put_u32(f, 12, 0xFFFFFFFFu); }},
        HeaderCase{"Iterations0", [](auto& f) { put_u32(f, 16, 0); }},
        HeaderCase{"Iterations11", [](auto& f) { put_u32(f, 16, 11); }},
        HeaderCase{"IterationsHuge", [](auto& f) { put_u32(f, 16, 0xFFFFFFFFu); }},
        HeaderCase{"Lanes0", [](auto& f) { put_u32(f, 20, 0); }},
        HeaderCase{"Lanes5", [](auto& f) { put_u32(f, 20, 5); }},
        HeaderCase{"SealedLengthOneMore", [](auto& f) { put_u64(f, 80, f.size() - 88 + 1); }},
        HeaderCase{"SealedLengthOneLess", [](auto& f) { put_u64(f, 80, f.size() - 88 - 1); }},
        HeaderCase{"SealedLengthOverLimit", [](auto& f) { put_u64(f, 80, kMaxSealedLength + 1); }},
        HeaderCase{"SealedLengthWraps", [](auto& f) { put_u64(f, 80, ~std::uint64_t{0} - 87); }},
        HeaderCase{"FileOneByteLonger", [](auto& f) { f.push_back(0); }},
        HeaderCase{"FileOneByteShorter", [](auto& f) { f.pop_back(); }},
        HeaderCase{"Only103Bytes", [](auto& f) { f.resize(103); }},
        HeaderCase{"SealedLength15", [](auto& f) { f.resize(103); put_u64(f, 80, 15); }},
        HeaderCase{"OnlyMagic", [](auto& f) { f.resize(8); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncryptedFormat, CostBoundsAreInclusive) {
  EXPECT_TRUE(check_kdf_params(8192, 1, 1).has_value());
  EXPECT_TRUE(check_kdf_params(262144, 10, 4).has_value());
  // Each entry breaks one bound by one step and keeps the other two values in range, so no refusal
  // can be credited to the wrong field. The first entry names std::tuple to fix the element type;
  // the bare braces after it convert to that type.
  for (auto [m, t, p] : {std::tuple{8191u, 1u, 1u}, {262145u, 1u, 1u}, {8192u, 0u, 1u}, {8192u, 11u, 1u},
                         {8192u, 1u, 0u}, {8192u, 1u, 5u}}) {
    auto checked = check_kdf_params(m, t, p);
    ASSERT_FALSE(checked.has_value());
    EXPECT_EQ(checked.error(), kInvalidEncryptedFile);
    std::array<std::uint8_t, kSaltSize> salt{};
    // Derivation has to apply the same bounds itself, because it is also called directly with
    // costs that no header check has seen.
    auto derived = derive_password_key("pw", salt, m, t, p);
    ASSERT_FALSE(derived.has_value());
    EXPECT_EQ(derived.error(), kInvalidEncryptedFile);
  }
}

// --- Authentication ----------------------------------------------------------

// Every single changed byte, header or body, fails cleanly with one of the
// two codes; never a crash, never a success. Fields the header check does not
// look at (salts, nonce, ciphertext, tag) can only fail authentication.
TEST(EncryptedFormat, FlippingAnyByteFailsCleanly) {
  // The file has 88 + 20 + 16 = 124 bytes and two masks are tried on each, 248 attempts in all.
  // Decrypting with the session instead of the password avoids an Argon2 run for each of them.
  const auto session = fast_session("flip");
  const auto file = encrypt_fixed(session, bytes_of("twenty bytes of text"));
  for (std::size_t i = 0; i < file.size(); ++i) {
    for (std::uint8_t mask : {0x01, 0x80}) {
      auto changed = file;
      changed[i] ^= mask;
      auto opened = decrypt_vorevi_document_with_session(changed, session);
      ASSERT_FALSE(opened.has_value()) << "byte " << i;
      // Bytes 0 to 23 hold the magic, versions, reserved byte and costs; 80 to 87 hold the length.
      // Either code can result there: byte 16 with mask 0x01 turns 1 pass into 0, which the header
      // check refuses, while byte 13 with mask 0x80 turns 8192 KiB into 40960, which is in range
      // and fails later.
      const bool checked_field = i < 24 || (i >= 80 && i < 88);
      if (checked_field) {
        EXPECT_TRUE(opened.error() == kInvalidEncryptedFile || opened.error() == kDecryptionFailed) << i;
      } else {
        EXPECT_EQ(opened.error(), kDecryptionFailed) << "byte " << i;
      }
    }
  }
}

// With the password (a full derivation from the changed header), a changed
// nonce, salt or cost still in range is a decryption failure.
TEST(EncryptedFormat, ChangedHeaderFieldsFailWithThePassword) {
  const auto session = fast_session("header-password");
  const auto file = encrypt_fixed(session, bytes_of("authenticated header"));
  // The first two changes leave the password key as it was and spoil the nonce or the content key.
  // The other four make the derivation itself yield a different password key.
  const std::vector<std::function<void(std::vector<std::uint8_t>&)>> changes = {
      [](auto& f) { f[60] ^= 1; },                    // nonce
      [](auto& f) { f[45] ^= 1; },                    // content-key salt
      [](auto& f) { f[30] ^= 1; },                    // password-key salt
      [](auto& f) { put_u32(f, 16, 2); },             // iterations 1 -> 2, still in range
      [](auto& f) { put_u32(f, 12, kFastMemory + 8); },  // memory still in range
      [](auto& f) { put_u32(f, 20, 2); },             // lanes still in range
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    auto changed = file;
    changes[i](changed);
    auto opened = decrypt_vorevi_document(changed, "header-password");
    ASSERT_FALSE(opened.has_value()) << i;
    EXPECT_EQ(opened.error(), kDecryptionFailed) << i;
  }
  // The control: the untouched file opens with this password, so the failures above come from the
  // changes and not from the setup.
  EXPECT_TRUE(decrypt_vorevi_document(file, "header-password").has_value());
}

TEST(EncryptedFormat, SessionThatDoesNotMatchTheHeaderFails) {
  const auto session = fast_session("a", 1);
  const auto other = fast_session("a", 2);  // same password, other salt
  auto file = encrypt_vorevi_document(session, bytes_of("x"));
  ASSERT_TRUE(file.has_value());
  // The salts are 1 to 16 and 2 to 17, so the keys differ although the password is the same. A
  // session kept from before a file was given a new salt is refused the same way.
  auto opened = decrypt_vorevi_document_with_session(*file, other);
  ASSERT_FALSE(opened.has_value());
  EXPECT_EQ(opened.error(), kDecryptionFailed);
}

// --- New keys ----------------------------------------------------------------

// The one test that pays for the real new-key costs (64 MiB, 3 passes).
TEST(EncryptedFormat, NewKeysUse64MiBThreePassesOneLaneAndAFreshSalt) {
  auto session = derive_new_password_key("new key");
  ASSERT_TRUE(session.has_value());
  EXPECT_EQ(session->memory_kib, 65536u);
  EXPECT_EQ(session->iterations, 3u);
  EXPECT_EQ(session->lanes, 1u);
  auto file = encrypt_vorevi_document(*session, bytes_of("document"));
  ASSERT_TRUE(file.has_value());
  // The three costs as stored at offset 12: 65536 is 0x10000, hence 00 00 01 00, followed by 3 and
  // 1. Later decryption reads the costs from here, so files remain readable if the defaults for
  // new keys change.
  EXPECT_EQ(to_hex(std::span(*file).subspan(12, 12)), "000001000300000001000000");
  auto opened = decrypt_vorevi_document(*file, "new key");
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(opened->session.password_key, session->password_key);
  // A second session for the same password draws another salt.
  auto again = derive_password_key("new key", session->password_key_salt, 8192, 1, 1);
  ASSERT_TRUE(again.has_value());
  // Password and salt are the same as in the first session and only the costs differ, so unequal
  // keys show that the costs enter the derivation.
  EXPECT_NE(again->password_key, session->password_key);
}

TEST(EncryptedFormat, SessionsWipeTheirKeyWhenMovedFromOrWiped) {
  auto session = fast_session("wipe");
  // Copied before the move because the move zeroes the source; afterwards there would be nothing
  // left to compare with.
  const auto key = session.password_key;
  EncryptionSession moved = std::move(session);
  EXPECT_EQ(moved.password_key, key);
  // Reading the moved-from session is deliberate: its move constructor promises a zeroed key, not
  // merely an unspecified state. A defaulted move would copy the array and leave the key behind.
  EXPECT_EQ(session.password_key, (std::array<std::uint8_t, kPasswordKeySize>{}));
  moved.wipe();
  EXPECT_EQ(moved.password_key, (std::array<std::uint8_t, kPasswordKeySize>{}));
  std::string password = "a password long enough to live on the heap, not inline";
  wipe_string(password);
  EXPECT_TRUE(password.empty());
}

}  // namespace
}  // namespace nestkeep::files
