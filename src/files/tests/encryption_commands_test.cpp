// The password commands against real files in a temporary folder: unlock,
// enable, change, disable and clear, with their exact results and errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "files/base64.h"
#include "files/encrypted_format.h"
#include "files/encryption_sessions.h"
#include "files/file_commands.h"
#include "files/tests/encryption_test_support.h"

namespace nestkeep::files {
namespace {

using test_support::bytes_of;
using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

// Enable, change and disable share this refusal. Unlock has no such rule, as
// UnlockDoesNotTestTheExtension shows.
constexpr std::string_view kRequiresDocument = "File encryption requires a .nestkeep file";

// Document content reaches the commands as Base64 text, so tests write it readably and encode it
// here.
std::string b64(std::string_view text) { return base64_encode(bytes_of(text)); }

// Copies the span by its length, so zero bytes and invalid UTF-8 survive. Some callers pass whole
// encrypted files through it.
std::string text_of(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder and no
// sessions. The commands receive the session store by reference, which lets a test inspect the
// same store that the command has changed.
class EncryptionCommands : public ::testing::Test {
 protected:
  // New keys at the smallest accepted cost; one test below checks the real ones.
  void SetUp() override { set_new_key_costs_for_tests(kMinMemoryKib, 1, 1); }
  // The cost override lives outside the fixture and would otherwise carry over into whatever test
  // runs next in this process. It has to tolerate a second call, since one test below clears the
  // override itself.
  void TearDown() override { clear_new_key_costs_for_tests(); }

  // A document encrypted under `password` through the enable command.
  std::string encrypted_document(std::string_view name, std::string_view content, std::string password) {
    // Besides the file this leaves a session for the path in the store. A test that wants to see
    // another command create the session must remove this one first.
    const std::string path = dir.file(name);
    auto enabled = enable_vorevi_file_encryption(path, b64(content), std::move(password), sessions);
    EXPECT_TRUE(enabled) << (enabled ? "" : enabled.error());
    return path;
  }

  // What the file on disk decrypts to with `password`, or the error code.
  std::string open_on_disk(const std::string& path, std::string_view password) {
    // Reads the file again and derives the key from the password, bypassing the session store, so
    // the answer depends on the disk alone. The "error: " prefix keeps a failure from passing as
    // document text.
    auto opened = decrypt_vorevi_document(read_file(path), password);
    if (!opened) return "error: " + opened.error();
    return text_of(opened->plaintext);
  }

  // What a save with the path's session writes, decrypted with `password`.
  std::string save_with_session(const std::string& path, std::string_view password) {
    // Encrypts without touching the disk, so it can be called between checks of the file's bytes.
    // The password is used just to decrypt the result: "saved" means that the stored session
    // belongs to this password, "no session" that the path has none.
    auto encrypted = encrypt_with_path_session(sessions, path, bytes_of("saved"));
    if (!encrypted) return "error: " + encrypted.error();
    if (!encrypted->had_session) return "no session";
    auto opened = decrypt_vorevi_document(encrypted->file_bytes, password);
    return opened ? text_of(opened->plaintext) : "error: " + opened.error();
  }

  TempDir dir;
  EncryptionSessions sessions;
};

TEST_F(EncryptionCommands, UnlockReturnsTheDecryptedContentAndKeepsTheKey) {
  const std::string path = encrypted_document("Budget.nestkeep", "PK document", "pw");
  // Enabling has already stored a session. Without this removal the last check would pass on that
  // one and say nothing about unlock.
  sessions.remove(path);
  auto unlocked = unlock_vorevi_file(path, "pw", sessions);
  ASSERT_TRUE(unlocked) << unlocked.error();
  // Comparing the whole serialised result also catches a member that is added or missing, which
  // checks of single members would not.
  EXPECT_EQ(unlocked->dump(), Json::object({{"path", path},
                                            {"name", "Budget.nestkeep"},
                                            {"contentBase64", Json::binary(bytes_of("PK document"))},
                                            {"encrypted", true}})
                                  .dump());
  EXPECT_EQ(save_with_session(path, "pw"), "saved");
}

TEST_F(EncryptionCommands, UnlockingTwiceReplacesTheSession) {
  const std::string path = encrypted_document("Twice.nestkeep", "doc", "pw");
  ASSERT_TRUE(unlock_vorevi_file(path, "pw", sessions));
  auto first = sessions.lookup(path);
  ASSERT_TRUE(unlock_vorevi_file(path, "pw", sessions));
  auto second = sessions.lookup(path);
  // The outer test asks whether the lookup itself worked, the inner one whether the path has a
  // session. Both must hold before the double dereference below.
  ASSERT_TRUE(first && *first && second && *second);
  // Sessions are kept by path, so the second unlock replaces the entry instead of adding one. The
  // first lookup's result is still read after that, so it has to outlive its place in the store.
  EXPECT_EQ(sessions.size_for_tests(), 1u);
  EXPECT_EQ((**first).password_key, (**second).password_key);  // same header, same key
  EXPECT_EQ(save_with_session(path, "pw"), "saved");
}

TEST_F(EncryptionCommands, UnlockFailuresLeaveTheExistingSession) {
  const std::string path = encrypted_document("Locked.nestkeep", "doc", "right");
  const std::string plain = dir.file("Plain.nestkeep");
  write_file(plain, bytes_of("PK plain document"));
  const std::string damaged = dir.file("Damaged.nestkeep");
  auto bytes = read_file(path);
  // The document is 3 bytes long, so the ciphertext ends at byte 90 and the tag covers 91 to 106.
  // Byte 100 leaves the header valid and makes authentication fail.
  bytes[100] ^= 1;
  write_file(damaged, bytes);
  const std::string bad_header = dir.file("BadHeader.nestkeep");
  // Starts with the right magic but is 25 bytes long, far short of the 104-byte minimum. The
  // header parser has its own code for this, yet unlock is expected to report a decryption
  // failure.
  write_file(bad_header, bytes_of("NKPENC01 and then garbage"));

  struct Case {
    std::string path, password, error;
  };
  // A wrong password, a plain document, a damaged one and a broken header give the same code, so
  // the caller cannot tell them apart. Failures to read the path keep the system's text and number
  // instead.
  const Case cases[] = {
      {path, "wrong", "VOREVI_DECRYPTION_FAILED"},
      {path, "", "VOREVI_DECRYPTION_FAILED"},
      {plain, "right", "VOREVI_DECRYPTION_FAILED"},
      {damaged, "right", "VOREVI_DECRYPTION_FAILED"},
      {bad_header, "right", "VOREVI_DECRYPTION_FAILED"},
      {dir.file("Missing.nestkeep"), "right", "No such file or directory (os error 2)"},
      {dir.path().string(), "right", "Is a directory (os error 21)"},
  };
  for (const Case& c : cases) {
    auto unlocked = unlock_vorevi_file(c.path, c.password, sessions);
    ASSERT_FALSE(unlocked) << c.path;
    EXPECT_EQ(unlocked.error(), c.error) << c.path;
  }
  // One session, the one from the setup: no failed unlock has added an entry for its own path, and
  // the save below shows that the wrong passwords did not replace the existing key.
  EXPECT_EQ(sessions.size_for_tests(), 1u);
  EXPECT_EQ(save_with_session(path, "right"), "saved");
}

TEST_F(EncryptionCommands, UnlockDoesNotTestTheExtension) {
  const std::string path = encrypted_document("Doc.nestkeep", "doc", "pw");
  const std::string renamed = dir.file("Doc.backup");
  // The session made by enabling stays under the old path. The renamed file is unlocked from its
  // own header, and the extension rule of the other commands does not apply.
  std::filesystem::rename(path, renamed);
  auto unlocked = unlock_vorevi_file(renamed, "pw", sessions);
  ASSERT_TRUE(unlocked);
  EXPECT_EQ((*unlocked)["name"], "Doc.backup");
}

TEST_F(EncryptionCommands, EnableWritesAnEncryptedFileAndStoresItsSession) {
  const std::string path = dir.file("New.NESTKEEP");  // the extension is compared without case
  auto enabled = enable_vorevi_file_encryption(path, b64("PK content"), "secret", sessions);
  ASSERT_TRUE(enabled) << enabled.error();
  EXPECT_EQ(enabled->dump(), Json::object({{"path", path}, {"name", "New.NESTKEEP"}, {"encrypted", true}}).dump());
  // The magic shows that the file is encrypted, the next check that the password opens it, and the
  // last that the stored session is ready for a save without asking again.
  EXPECT_TRUE(has_encrypted_magic(read_file(path)));
  EXPECT_EQ(open_on_disk(path, "secret"), "PK content");
  EXPECT_EQ(save_with_session(path, "secret"), "saved");
}

TEST_F(EncryptionCommands, EnableOverAnEncryptedFileReencryptsUnderTheNewPassword) {
  const std::string path = encrypted_document("Again.nestkeep", "v1", "first");
  // The old password is not asked for: the caller supplies the full new content, so the encrypted
  // file on disk need not be opened before it is replaced.
  auto enabled = enable_vorevi_file_encryption(path, b64("v2"), "second", sessions);
  ASSERT_TRUE(enabled);
  EXPECT_EQ(open_on_disk(path, "second"), "v2");
  EXPECT_EQ(open_on_disk(path, "first"), "error: VOREVI_DECRYPTION_FAILED");
  EXPECT_EQ(save_with_session(path, "second"), "saved");
}

// Refusals before anything is written: the file and the sessions stay as they were.
TEST_F(EncryptionCommands, RefusalsLeaveFileAndSessionsUntouched) {
  const std::string path = encrypted_document("Keep.nestkeep", "original", "pw");
  const auto before = read_file(path);
  const std::string json_path = dir.file("Doc.json");
  write_file(json_path, bytes_of("{}"));

  struct Case {
    const char* name;
    // Held as a callable so that the command runs inside the loop, directly before the checks that
    // belong to it. Calling it while the table is built would run the commands before the first
    // check.
    std::function<CommandResult()> run;
    std::string error;
  };
  // "QQ=" fails because one final byte needs two padding signs, "QQ==". In "QU*B" the asterisk is
  // byte 42 at offset 2, counted from zero. A file named just "nestkeep" has no dot and therefore
  // no extension, so it is refused like a .json file.
  const Case cases[] = {
      {"enable .json", [&] { return enable_vorevi_file_encryption(json_path, b64("x"), "pw", sessions); },
       std::string(kRequiresDocument)},
      {"change .json", [&] { return change_vorevi_file_password(json_path, b64("x"), "pw", "new", sessions); },
       std::string(kRequiresDocument)},
      {"disable .json", [&] { return disable_vorevi_file_encryption(json_path, b64("x"), "pw", sessions); },
       std::string(kRequiresDocument)},
      {"enable no extension",
       [&] { return enable_vorevi_file_encryption(dir.file("nestkeep"), b64("x"), "pw", sessions); },
       std::string(kRequiresDocument)},
      {"enable bad base64", [&] { return enable_vorevi_file_encryption(path, "QQ=", "pw", sessions); },
       "Invalid padding"},
      {"enable bad symbol", [&] { return enable_vorevi_file_encryption(path, "QU*B", "pw", sessions); },
       "Invalid symbol 42, offset 2."},
      {"enable empty content", [&] { return enable_vorevi_file_encryption(path, "", "pw", sessions); },
       "Nestkeep refuses to save an empty portfolio"},
      {"change empty content", [&] { return change_vorevi_file_password(path, "", "pw", "new", sessions); },
       "Nestkeep refuses to save an empty portfolio"},
      {"disable empty content", [&] { return disable_vorevi_file_encryption(path, "", "pw", sessions); },
       "Nestkeep refuses to save an empty portfolio"},
      {"change wrong password",
       [&] { return change_vorevi_file_password(path, b64("x"), "wrong", "new", sessions); },
       "VOREVI_DECRYPTION_FAILED"},
      {"change bad base64", [&] { return change_vorevi_file_password(path, "QQ=", "pw", "new", sessions); },
       "Invalid padding"},
      {"disable wrong password", [&] { return disable_vorevi_file_encryption(path, b64("x"), "wrong", sessions); },
       "VOREVI_DECRYPTION_FAILED"},
      {"disable bad base64", [&] { return disable_vorevi_file_encryption(path, "QQ=", "pw", sessions); },
       "Invalid padding"},
      {"disable missing file",
       [&] { return disable_vorevi_file_encryption(dir.file("Missing.nestkeep"), b64("x"), "pw", sessions); },
       "No such file or directory (os error 2)"},
  };
  for (const Case& c : cases) {
    auto result = c.run();
    ASSERT_FALSE(result) << c.name;
    EXPECT_EQ(result.error(), c.error) << c.name;
    // These checks run after each case, so a file or session that is harmed is reported under the
    // command that did it. The count of 1 also rules out an entry for the .json or missing path.
    EXPECT_EQ(read_file(path), before) << c.name;
    EXPECT_EQ(save_with_session(path, "pw"), "saved") << c.name;
    EXPECT_EQ(sessions.size_for_tests(), 1u) << c.name;
  }
  EXPECT_EQ(read_file(json_path), bytes_of("{}"));
}

TEST_F(EncryptionCommands, ChangeReplacesPasswordAndSession) {
  const std::string path = encrypted_document("Change.nestkeep", "v1", "old");
  // Fetched before the change, because afterwards the store holds the new session under this path
  // and the old salt could no longer be compared.
  auto old_session = sessions.lookup(path);
  ASSERT_TRUE(old_session && *old_session);
  auto changed = change_vorevi_file_password(path, b64("v2"), "old", "new", sessions);
  ASSERT_TRUE(changed) << changed.error();
  EXPECT_EQ(changed->dump(), Json::object({{"path", path}, {"name", "Change.nestkeep"}, {"encrypted", true}}).dump());
  EXPECT_EQ(open_on_disk(path, "new"), "v2");
  EXPECT_EQ(open_on_disk(path, "old"), "error: VOREVI_DECRYPTION_FAILED");
  auto new_session = sessions.lookup(path);
  ASSERT_TRUE(new_session && *new_session);
  // A new salt shows that the change derives a new key from scratch. Keeping the old salt would
  // still give a new key, but it would tie both passwords to one salt.
  EXPECT_NE((**new_session).password_key_salt, (**old_session).password_key_salt);
  EXPECT_EQ(save_with_session(path, "new"), "saved");
}

TEST_F(EncryptionCommands, ChangeChecksTheFileOnDiskNotTheSession) {
  const std::string path = encrypted_document("Replaced.nestkeep", "v1", "pw");
  // The session for this path is still in the store and still matches the password. If change
  // relied on it, v2 would overwrite a file that the password does not open.
  write_file(path, bytes_of("PK a plain copy"));  // replaced behind the program's back
  auto changed = change_vorevi_file_password(path, b64("v2"), "pw", "new", sessions);
  ASSERT_FALSE(changed);
  EXPECT_EQ(changed.error(), "VOREVI_DECRYPTION_FAILED");
  EXPECT_EQ(read_file(path), bytes_of("PK a plain copy"));
}

TEST_F(EncryptionCommands, DisableWritesThePlainContentAndDropsTheSession) {
  const std::string path = encrypted_document("Open.nestkeep", "v1", "pw");
  auto disabled = disable_vorevi_file_encryption(path, b64("PK plain v2"), "pw", sessions);
  ASSERT_TRUE(disabled) << disabled.error();
  EXPECT_EQ(disabled->dump(), Json::object({{"path", path}, {"name", "Open.nestkeep"}, {"encrypted", false}}).dump());
  EXPECT_EQ(read_file(path), bytes_of("PK plain v2"));
  // The session must go together with the encryption: if it stayed, the next save through the path
  // would encrypt the file again.
  EXPECT_EQ(save_with_session(path, "pw"), "no session");
  EXPECT_EQ(sessions.size_for_tests(), 0u);
}

// The desktop window hands a document over as its bytes: each command
// writes what it writes for the same document's Base64, and refuses an
// empty one as it refuses empty text.
TEST_F(EncryptionCommands, ADocumentGivenAsBytesIsWrittenAsItsTextWouldBe) {
  const std::vector<std::uint8_t> v2 = bytes_of("PK v2");
  // One content object serves all three commands, so each has to leave it readable for the next.
  const auto as_bytes = DocumentContent::of_bytes(v2);
  const std::string enabled = dir.file("Enable.nestkeep");
  ASSERT_TRUE(enable_vorevi_file_encryption(enabled, as_bytes, "pw", sessions));
  EXPECT_EQ(open_on_disk(enabled, "pw"), "PK v2");
  const std::string changed = encrypted_document("Change.nestkeep", "v1", "old");
  ASSERT_TRUE(change_vorevi_file_password(changed, as_bytes, "old", "new", sessions));
  EXPECT_EQ(open_on_disk(changed, "new"), "PK v2");
  const std::string disabled = encrypted_document("Disable.nestkeep", "v1", "pw");
  ASSERT_TRUE(disable_vorevi_file_encryption(disabled, as_bytes, "pw", sessions));
  EXPECT_EQ(read_file(disabled), v2);

  const auto none = DocumentContent::of_bytes({});
  // The two forms are compared with each other and not with a literal, which
  // RefusalsLeaveFileAndSessionsUntouched already pins for empty text.
  EXPECT_EQ(enable_vorevi_file_encryption(dir.file("E.nestkeep"), none, "pw", sessions).error(),
            enable_vorevi_file_encryption(dir.file("E.nestkeep"), "", "pw", sessions).error());
  EXPECT_EQ(disable_vorevi_file_encryption(disabled, none, "pw", sessions).error(),
            disable_vorevi_file_encryption(disabled, "", "pw", sessions).error());
  EXPECT_EQ(read_file(disabled), v2);
}

TEST_F(EncryptionCommands, ClearForgetsTheSessionAndAcceptsAPathWithoutOne) {
  const std::string path = encrypted_document("Clear.nestkeep", "v1", "pw");
  // The first round removes a session and the second finds none; both must answer null, so a
  // caller may clear a path without asking first.
  for (int i = 0; i < 2; ++i) {
    auto cleared = clear_vorevi_file_encryption_session(path, sessions);
    ASSERT_TRUE(cleared);
    EXPECT_TRUE(cleared->is_null());
    EXPECT_EQ(save_with_session(path, "pw"), "no session");
  }
  // No such file is created in this test, so clearing must work from the path alone, without
  // opening anything.
  EXPECT_TRUE(clear_vorevi_file_encryption_session("/never/seen.nestkeep", sessions));
}

TEST_F(EncryptionCommands, PoisonedSessionsAnswerUnavailable) {
  const std::string path = encrypted_document("Poison.nestkeep", "v1", "pw");
  // Poisoned after the setup, because enabling the document needs a working store.
  sessions.poison_for_tests();
  const std::string unavailable = "Encryption session is unavailable";
  EXPECT_EQ(unlock_vorevi_file(path, "pw", sessions).error(), unavailable);
  EXPECT_EQ(clear_vorevi_file_encryption_session(path, sessions).error(), unavailable);
  // Enable writes the file first; only the session is left as it was.
  const std::string fresh = dir.file("Fresh.nestkeep");
  EXPECT_EQ(enable_vorevi_file_encryption(fresh, b64("new"), "pw2", sessions).error(), unavailable);
  EXPECT_EQ(open_on_disk(fresh, "pw2"), "new");
  // As with enable, the error does not mean that nothing was written: the plain content is on disk
  // before the session step fails. A caller that gets this error must not assume the file is still
  // encrypted.
  EXPECT_EQ(disable_vorevi_file_encryption(path, b64("PK plain"), "pw", sessions).error(), unavailable);
  EXPECT_EQ(read_file(path), bytes_of("PK plain"));
}

// The one command test that pays for the real new-key costs.
TEST_F(EncryptionCommands, EnableUsesTheDocumentedNewKeyCosts) {
  // Undoes SetUp, which would otherwise put 8192 KiB and 1 pass into the header.
  clear_new_key_costs_for_tests();
  const std::string path = dir.file("Real.nestkeep");
  ASSERT_TRUE(enable_vorevi_file_encryption(path, b64("doc"), "pw", sessions));
  auto header = parse_encrypted_header(read_file(path));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->memory_kib, 65536u);
  EXPECT_EQ(header->iterations, 3u);
  EXPECT_EQ(header->lanes, 1u);
}

// No password reaches an error text, a result, a file on disk (documents and
// their backups) or the data folder, on success or failure paths.
TEST_F(EncryptionCommands, PasswordsAppearInNoOutput) {
  // Long, distinctive values, so that a match in encrypted bytes or ordinary text cannot come
  // about by chance as it could with "pw".
  const std::string first = "Canary-pw-first-7c41";
  const std::string second = "Canary-pw-second-be09";
  const std::string third = "Canary-pw-third-33aa";
  std::vector<std::string> outputs;
  // Takes the text of either outcome, so successes and refusals go through the same search.
  auto record = [&](const CommandResult& result) {
    outputs.push_back(result ? result->dump() : result.error());
  };
  const std::string path = dir.file("Leak.nestkeep");
  const std::string json_path = dir.file("Leak.json");
  write_file(json_path, bytes_of("{}"));
  record(enable_vorevi_file_encryption(path, b64("content one"), first, sessions));
  record(enable_vorevi_file_encryption(json_path, b64("x"), first, sessions));
  record(enable_vorevi_file_encryption(path, "Q", first, sessions));
  record(unlock_vorevi_file(path, second, sessions));
  record(unlock_vorevi_file(path, first, sessions));
  record(unlock_vorevi_file(dir.file("missing.nestkeep"), first, sessions));
  record(change_vorevi_file_password(path, b64("content two"), second, third, sessions));
  // The order of calls matters from here on: the document's password is now second, so the later
  // disable with first is refused and the one with second succeeds and leaves a plain file.
  record(change_vorevi_file_password(path, b64("content two"), first, second, sessions));
  record(change_vorevi_file_password(json_path, b64("x"), first, second, sessions));
  record(disable_vorevi_file_encryption(path, b64("PK plain"), first, sessions));
  record(disable_vorevi_file_encryption(path, b64("PK plain"), second, sessions));
  record(disable_vorevi_file_encryption(path, b64("PK plain"), third, sessions));
  record(clear_vorevi_file_encryption_session(path, sessions));
  sessions.poison_for_tests();
  record(unlock_vorevi_file(path, first, sessions));
  // This call returns an error but still writes the file, so the folder scanned below also holds a
  // document encrypted under third.
  record(enable_vorevi_file_encryption(path, b64("x"), third, sessions));

  std::vector<std::string> texts = outputs;
  // Recursive, so that backups kept in a subfolder are searched as well as those beside the
  // document.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (entry.is_regular_file()) texts.push_back(text_of(read_file(entry.path())));
  }
  ASSERT_GT(texts.size(), outputs.size());  // the document and its backups were scanned
  for (const std::string& text : texts) {
    for (const std::string& password : {first, second, third}) {
      // The search covers the full length of the string, so zero bytes in an encrypted file do not
      // end it early.
      EXPECT_EQ(text.find(password), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace nestkeep::files
