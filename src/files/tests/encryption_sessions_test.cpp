// Key sessions: keyed by the canonical path, replaced and removed with their
// keys wiped, moved on save as, and unusable (never a crash) once poisoned.
#include "files/encryption_sessions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "files/tests/encryption_test_support.h"

namespace nestkeep::files {
namespace {

using test_support::bytes_of;
using test_support::TempDir;
using test_support::write_file;

// Builds a session that a test can recognise by a single byte: fill 3 gives a key of bytes 3 and a
// salt of bytes 4. No key is derived, so this serves tests of the map alone; tests that open a
// file with a password need derive_password_key.
EncryptionSession session_with_key(std::uint8_t fill) {
  EncryptionSession session;
  session.password_key.fill(fill);
  session.password_key_salt.fill(static_cast<std::uint8_t>(fill + 1));
  session.memory_kib = kMinMemoryKib;
  session.iterations = 1;
  session.lanes = 1;
  return session;
}

// Reads the first key byte through lookup and folds two outcomes, a failed lookup and a path
// without a session, into 0. Sessions under test therefore need a nonzero fill, and a test that
// must tell the two outcomes apart calls lookup itself.
std::uint8_t key_byte(EncryptionSessions& sessions, const std::string& path) {
  auto found = sessions.lookup(path);
  if (!found || !*found) return 0;
  return (**found).password_key[0];
}

TEST(EncryptionSessions, ExistingFileIsFoundUnderEverySpellingOfItsPath) {
  TempDir dir;
  // The folder must exist, because canonical resolves sub/.. through the real file system.
  std::filesystem::create_directories(dir.path() / "sub");
  const std::string file = dir.file("Budget.nestkeep");
  write_file(file, bytes_of("x"));
  std::filesystem::create_symlink(file, dir.path() / "link.nestkeep");

  EncryptionSessions sessions;
  // The file already exists here, so the session goes in under its canonical path, to which the
  // spellings below resolve.
  ASSERT_TRUE(sessions.store(file, session_with_key(3)));
  EXPECT_EQ(session_key_for_path(file), std::filesystem::canonical(file).string());
  for (const std::string& spelling : {dir.file("sub/../Budget.nestkeep"), dir.file("./Budget.nestkeep"),
                                      dir.file("link.nestkeep"), dir.path().string() + "//Budget.nestkeep"}) {
    EXPECT_EQ(key_byte(sessions, spelling), 3) << spelling;
  }
  // Storing under another spelling replaces the one session.
  ASSERT_TRUE(sessions.store(dir.file("link.nestkeep"), session_with_key(4)));
  // A size of 1 shows that the link led to the same entry instead of adding a second one.
  EXPECT_EQ(sessions.size_for_tests(), 1u);
  EXPECT_EQ(key_byte(sessions, file), 4);
}

TEST(EncryptionSessions, DeletedFileFallsBackToTheLiteralSpelling) {
  TempDir dir;
  const std::string file = dir.file("Gone.nestkeep");
  const std::string other_spelling = dir.file("./Gone.nestkeep");
  write_file(file, bytes_of("x"));
  // Taken while the file exists: after the removal session_key_for_path returns its argument, so
  // the stored key could no longer be computed.
  const std::string canonical = session_key_for_path(file);
  EncryptionSessions sessions;
  ASSERT_TRUE(sessions.store(other_spelling, session_with_key(5)));
  std::filesystem::remove(file);
  EXPECT_EQ(session_key_for_path(other_spelling), other_spelling);
  // The session was stored under the canonical path, which no lookup reaches now
  // except the one spelling that equals it literally.
  EXPECT_EQ(key_byte(sessions, other_spelling), 0);
  EXPECT_EQ(key_byte(sessions, canonical), 5);
}

TEST(EncryptionSessions, MissingFileIsKeyedByItsPathExactlyAsGiven) {
  EncryptionSessions sessions;
  // Collapsing the .. would give /x/Doc.nestkeep. With no file to resolve, the path stays as
  // written and the shorter spelling finds nothing.
  const std::string path = "/nonexistent-folder/../x/Doc.nestkeep";
  EXPECT_EQ(session_key_for_path(path), path);
  ASSERT_TRUE(sessions.store(path, session_with_key(6)));
  EXPECT_EQ(key_byte(sessions, path), 6);
  EXPECT_EQ(key_byte(sessions, "/x/Doc.nestkeep"), 0);
}

TEST(EncryptionSessions, LookupHandsOutACopy) {
  EncryptionSessions sessions;
  ASSERT_TRUE(sessions.store("/a.nestkeep", session_with_key(7)));
  {
    // Wiping what lookup returned must not reach the map; the 7 read after this block shows that
    // the stored key is unchanged.
    auto copy = sessions.lookup("/a.nestkeep");
    ASSERT_TRUE(copy && *copy);
    (**copy).wipe();
  }
  EXPECT_EQ(key_byte(sessions, "/a.nestkeep"), 7);
}

TEST(EncryptionSessions, RemoveOfAPathWithoutSessionIsNotAnError) {
  EncryptionSessions sessions;
  // Removing what is not there counts as success, so a caller need not look first.
  EXPECT_TRUE(sessions.remove("/none.nestkeep"));
  ASSERT_TRUE(sessions.store("/a.nestkeep", session_with_key(1)));
  EXPECT_TRUE(sessions.remove("/a.nestkeep"));
  EXPECT_EQ(sessions.size_for_tests(), 0u);
}

TEST(EncryptionSessions, MoveGivesTheTargetTheSessionAndTakesItFromTheSource) {
  TempDir dir;
  const std::string source = dir.file("Old.nestkeep");
  const std::string target = dir.file("New.nestkeep");
  write_file(source, bytes_of("x"));
  write_file(target, bytes_of("y"));
  EncryptionSessions sessions;
  ASSERT_TRUE(sessions.store(source, session_with_key(8)));
  ASSERT_TRUE(sessions.store(target, session_with_key(9)));  // replaced by the move
  ASSERT_TRUE(sessions.move(source, target));
  // Key 8 came from the source; 9 would mean that the target had kept its former session.
  EXPECT_EQ(key_byte(sessions, target), 8);
  // Looked up directly, since key_byte would answer 0 for a failed lookup as well as for a missing
  // session.
  auto old = sessions.lookup(source);
  ASSERT_TRUE(old);
  EXPECT_FALSE(old->has_value());
  EXPECT_EQ(sessions.size_for_tests(), 1u);
}

TEST(EncryptionSessions, MoveOntoAnotherSpellingOfTheSameFileKeepsTheSession) {
  TempDir dir;
  const std::string file = dir.file("Same.nestkeep");
  write_file(file, bytes_of("x"));
  EncryptionSessions sessions;
  ASSERT_TRUE(sessions.store(file, session_with_key(10)));
  // Both spellings resolve to one map key. A move that stored the target and then erased the
  // source would delete the session it had just placed.
  ASSERT_TRUE(sessions.move(file, dir.file("./Same.nestkeep")));
  EXPECT_EQ(key_byte(sessions, file), 10);
}

TEST(EncryptionSessions, MoveWithoutASourceSessionIsUnavailable) {
  EncryptionSessions sessions;
  // An absent source is an error here, unlike in remove, and carries the same text as a poisoned
  // map.
  auto moved = sessions.move("/no.nestkeep", "/other.nestkeep");
  ASSERT_FALSE(moved);
  EXPECT_EQ(moved.error(), kSessionUnavailable);
}

TEST(EncryptionSessions, PoisonedMapAnswersUnavailableToEveryOperation) {
  EncryptionSessions sessions;
  ASSERT_TRUE(sessions.store("/a.nestkeep", session_with_key(1)));
  sessions.poison_for_tests();
  auto lookup = sessions.lookup("/a.nestkeep");
  ASSERT_FALSE(lookup);
  // Spelled out once to pin the text itself; the checks below compare with the constant.
  EXPECT_EQ(lookup.error(), "Encryption session is unavailable");
  EXPECT_EQ(sessions.store("/a.nestkeep", session_with_key(2)).error(), kSessionUnavailable);
  EXPECT_EQ(sessions.remove("/a.nestkeep").error(), kSessionUnavailable);
  EXPECT_EQ(sessions.move("/a.nestkeep", "/b.nestkeep").error(), kSessionUnavailable);
  // The error has to come through: answering had_session false instead would look like a path that
  // is saved in plain bytes.
  auto encrypted = encrypt_with_path_session(sessions, "/a.nestkeep", bytes_of("x"));
  ASSERT_FALSE(encrypted);
  EXPECT_EQ(encrypted.error(), kSessionUnavailable);
}

TEST(EncryptionSessions, SaveEncryptionUsesThePathSessionWithoutDerivingAKey) {
  EncryptionSessions sessions;
  auto none = encrypt_with_path_session(sessions, "/plain.nestkeep", bytes_of("doc"));
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->had_session);

  std::array<std::uint8_t, kSaltSize> salt{};
  // The key is derived once here; both encryptions below take it from the map and are given no
  // password.
  auto session = derive_password_key("pw", salt, kMinMemoryKib, 1, 1);
  ASSERT_TRUE(session);
  ASSERT_TRUE(sessions.store("/enc.nestkeep", *session));
  auto first = encrypt_with_path_session(sessions, "/enc.nestkeep", bytes_of("doc"));
  auto second = encrypt_with_path_session(sessions, "/enc.nestkeep", bytes_of("doc"));
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->had_session);
  // The same document under the same key must give different files, so each encryption has to
  // bring in something fresh.
  EXPECT_NE(first->file_bytes, second->file_bytes);
  // Opening gets just the file and the password, so the salt and costs needed to derive the key
  // again must come from the file.
  for (const auto* file : {&first->file_bytes, &second->file_bytes}) {
    auto opened = decrypt_vorevi_document(*file, "pw");
    ASSERT_TRUE(opened);
    EXPECT_EQ(std::string(opened->plaintext.begin(), opened->plaintext.end()), "doc");
  }
}

TEST(EncryptionSessions, SaveFramesAreEncryptedOnlyWhenThePathHasASession) {
  auto frame = decode_document_frame("UEsDBA==");  // "PK\x03\x04"
  ASSERT_TRUE(frame);
  // The frame leaves room for the header and the tag around the 4 decoded bytes, so encryption can
  // work in the same buffer; document() shows just those 4 bytes.
  EXPECT_EQ(frame->bytes.size(), kEncryptedHeaderSize + 4 + kAuthTagSize);
  EXPECT_TRUE(std::ranges::equal(frame->document(), bytes_of("PK\x03\x04")));
  // Seven characters, with one = where two are needed.
  EXPECT_EQ(decode_document_frame("UEsDBA=").error(), "Invalid padding");
  // The * is character code 42 at offset 2, counted from zero.
  EXPECT_EQ(decode_document_frame("UE*DBA==").error(), "Invalid symbol 42, offset 2.");

  EncryptionSessions sessions;
  // The outer result says whether the call worked, the inner bool whether the frame was encrypted.
  // False leaves the document bytes as they were.
  auto plain = encrypt_frame_with_path_session(sessions, "/plain.nestkeep", *frame);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(*plain);
  EXPECT_TRUE(std::ranges::equal(frame->document(), bytes_of("PK\x03\x04")));

  std::array<std::uint8_t, kSaltSize> salt{};
  auto session = derive_password_key("pw", salt, kMinMemoryKib, 1, 1);
  ASSERT_TRUE(session);
  ASSERT_TRUE(sessions.store("/enc.nestkeep", *session));
  auto sealed = encrypt_frame_with_path_session(sessions, "/enc.nestkeep", *frame);
  ASSERT_TRUE(sealed);
  EXPECT_TRUE(*sealed);
  // The frame now holds the complete encrypted file, so all its bytes are passed and not just
  // document().
  auto opened = decrypt_vorevi_document(std::vector<std::uint8_t>(frame->bytes.begin(), frame->bytes.end()), "pw");
  ASSERT_TRUE(opened);
  EXPECT_EQ(std::string(opened->plaintext.begin(), opened->plaintext.end()), "PK\x03\x04");
}

}  // namespace
}  // namespace nestkeep::files
