/*
 * Runs the open, save, save as and recent file commands against real files in a temporary folder
 * and checks the Json they answer, the bytes left on disk and the exact error texts. A shared
 * fixture gives each test a new folder, an empty session map and no settings file, and replaces
 * the system's dialogs with scripted answers while recording what was asked. A session stored for
 * a path makes its save encrypted, so tests set up the map before they save. The settings file
 * decides the dialog language, so it is written before a dialog opens.
 */
#include "files/file_commands.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/atomic_write.h"
#include "files/base64.h"
#include "files/encrypted_format.h"
#include "files/encryption_sessions.h"
#include "platform/file_dialogs.h"
#include "shell/settings_store.h"

namespace nestkeep::files {
namespace {

namespace fs = std::filesystem;
using platform::FileDialogRequest;

std::string b64(std::string_view s) {
  return base64_encode(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
}

// A quick key (the smallest accepted Argon2 costs) for session tests.
EncryptionSession quick_session() {
  // Password, salt and costs are fixed, so each call derives the same key.
  std::array<std::uint8_t, kSaltSize> salt{};
  salt.fill(7);
  auto session = derive_password_key("pw", salt, kMinMemoryKib, 1, 1);
  // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
  // function that returns one.
  EXPECT_TRUE(session);
  return *session;
}

// Base of the plain tests and of the three parameterised suites below. GoogleTest builds a new
// object for each test, so the session map, the scripts and the recorded requests start empty
// every time.
class FileCommandsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The settings file (for the dialog language) lives under this folder
    // for the whole test program.
    // A plain buffer (nothing to destroy) so the removal at exit can read it.
    static char data[4096] = {};
    // This function runs again for each suite built on the fixture. The buffer is static, so the
    // later runs find it filled and keep the same folder.
    if (data[0] == '\0') {
      const std::string tmpl = (fs::temp_directory_path() / "nk-file-commands-data-XXXXXX").string();
      // Strictly less, which leaves a byte for the terminator that the copy below includes.
      ASSERT_LT(tmpl.size(), sizeof data);
      std::memcpy(data, tmpl.c_str(), tmpl.size() + 1);
      // mkdtemp replaces the six X characters in place, so it needs a writable buffer and data
      // then holds the real folder name.
      ASSERT_NE(::mkdtemp(data), nullptr);
      std::atexit([] {
        std::error_code ignored;
        fs::remove_all(data, ignored);
      });
    }
    ::setenv("LOCALAPPDATA", data, 1);
  }

  void SetUp() override {
    // A separate folder for each test, so that names() lists just what that test and its commands
    // have left there.
    std::string tmpl = (fs::temp_directory_path() / "nk-file-commands-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    doc_ = (dir_ / "Budget.nestkeep").string();
    // Removes what an earlier test may have written, so a test that sets no language gets the
    // default one.
    write_settings(std::nullopt);
  }
  void TearDown() override {
    // The scripted dialogs capture this object, so they must be taken out before it is destroyed.
    platform::set_file_dialog_backend({});
    fs::remove_all(dir_);
  }

  // No text means no settings file at all, which is a case of its own beside a file with unusable
  // content.
  static void write_settings(const std::optional<std::string>& text) {
    const fs::path path = shell::settings_file_path();
    std::error_code ec;
    if (!text) {
      fs::remove(path, ec);
      return;
    }
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // command reads it.
    std::ofstream(path, std::ios::binary) << *text;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  // A set makes two listings comparable, since a directory iterator gives its entries in no fixed
  // order.
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.insert(e.path().filename().string());
    return out;
  }

  // Dialogs answered by a list of scripted answers; the requests are kept.
  void script_dialogs(std::vector<platform::FileDialogOutcome> answers, std::vector<bool> confirms = {}) {
    // A new script replaces the answers still waiting, but requests_ and questions_ go on growing
    // through the whole test, so counts and indexes include the dialogs of earlier scripts.
    answers_ = std::move(answers);
    confirms_ = std::move(confirms);
    platform::set_file_dialog_backend(
        {[this](const FileDialogRequest& r) -> platform::FileDialogOutcome {
           requests_.push_back(r);
           // An unplanned dialog gets an error instead of reading from an empty list, so the
           // command under test fails with this text.
           if (answers_.empty()) return std::unexpected(platform::FileError{0, "no scripted answer"});
           auto a = answers_.front();
           answers_.erase(answers_.begin());
           return a;
         },
         [this](const std::string&, const std::string& question) -> std::expected<bool, platform::FileError> {
           questions_.push_back(question);
           // Likewise, a question that the test did not plan for ends in an error and not in a
           // silent yes or no.
           if (confirms_.empty()) return std::unexpected(platform::FileError{0, "no scripted confirmation"});
           const bool c = confirms_.front();
           confirms_.erase(confirms_.begin());
           return c;
         }});
  }
  // An outcome has three forms: a path, an empty optional for a cancelled dialog, and an
  // unexpected FileError for a failed one.
  static platform::FileDialogOutcome picks(const std::string& path) { return std::optional<std::string>(path); }
  static platform::FileDialogOutcome cancels() { return std::optional<std::string>(); }

  fs::path dir_;
  // Path of the usual document. SetUp does not create the file, so a test that needs it writes it
  // first.
  std::string doc_;
  EncryptionSessions sessions_;
  std::vector<platform::FileDialogOutcome> answers_;
  std::vector<bool> confirms_;
  std::vector<FileDialogRequest> requests_;
  std::vector<std::string> questions_;
};

// File content and whether the read command must report it as encrypted; name becomes the test's
// suffix.
struct ReadCase {
  std::string name;
  std::string bytes;
  bool encrypted;
};

class ReadDocument : public FileCommandsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadDocument, AnswersTheContentInKeyOrder) {
  const auto& c = GetParam();
  write(doc_, c.bytes);
  const auto result = read_vorevi_file(doc_);
  ASSERT_TRUE(result) << result.error();
  Json expected = Json::object();
  expected["path"] = doc_;
  expected["name"] = "Budget.nestkeep";
  // An encrypted file is reported with null content, so its bytes are not handed over by this
  // command.
  expected["contentBase64"] = c.encrypted ? Json(nullptr) : Json::binary({c.bytes.begin(), c.bytes.end()});
  expected["encrypted"] = c.encrypted;
  // Comparing the dumps and not the values makes the serialized text count, the order of the keys
  // included.
  EXPECT_EQ(result->dump(), expected.dump());
}

// The first 8 bytes decide: the bare magic already counts as encrypted, its first 7 bytes do not,
// and a plain text that happens to begin with all 8 is taken for encrypted. An empty file can be
// read, although an empty save is refused.
INSTANTIATE_TEST_SUITE_P(Cases, ReadDocument,
                         ::testing::Values(ReadCase{"Plain", "PK\x03\x04 document", false},
                                           ReadCase{"ExactlyTheMagic", "NKPENC01", true},
                                           ReadCase{"SevenBytesOfMagic", "NKPENC0", false},
                                           ReadCase{"PlainStartingWithTheMagic", "NKPENC01 but plain", true},
                                           ReadCase{"Empty", "", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FileCommandsTest, ReadingAMissingFileAnswersTheSystemMessageAlone) {
  const auto result = read_vorevi_file((dir_ / "absent.nestkeep").string());
  ASSERT_FALSE(result);
  // The whole text is compared, so a path or prefix added to the system message would fail here.
  EXPECT_EQ(result.error(), "No such file or directory (os error 2)");
}

TEST_F(FileCommandsTest, SaveWritesThePlainBytesAndAnswersTheResult) {
  // There must be an earlier file, or the save would have nothing to back up and the count of 2
  // below would not hold.
  write(doc_, "old");
  const auto result = save_vorevi_file(doc_, b64("new document"), false, sessions_);
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result->dump(), Json({{"path", doc_}, {"name", "Budget.nestkeep"}, {"encrypted", false}}).dump());
  EXPECT_EQ(read(doc_), "new document");
  EXPECT_EQ(names().size(), 2u);  // the document and its backup
}

// A save that must fail: the content as sent, whether the caller expects encryption, and the exact
// error text.
struct SaveRefusal {
  std::string name;
  std::string content_base64;
  bool expected_encrypted;
  std::string error;
};

class SaveRefuses : public FileCommandsTest, public ::testing::WithParamInterface<SaveRefusal> {};

TEST_P(SaveRefuses, AndTouchesNothing) {
  const auto& c = GetParam();
  write(doc_, "old");
  // With an older backup in place, the equal listings below show that a refused save neither adds
  // a backup, nor deletes an old one, nor leaves a temporary file behind.
  write(dir_ / "Budget.nestkeep.20250101-000000.bak", "older");
  const auto before = names();
  const auto result = save_vorevi_file(doc_, c.content_base64, c.expected_encrypted, sessions_);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), c.error);
  EXPECT_EQ(read(doc_), "old");
  EXPECT_EQ(names(), before);
}

// Offsets count from zero in the base64 text. The 8 bytes of document encode to 12 characters, so
// the added line break, code 10, sits at offset 12; the space, code 32, follows 4 characters. ZG8
// lacks its one =. The last case decodes well, but content that begins with the magic must also be
// a valid encrypted file.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRefuses,
    ::testing::Values(SaveRefusal{"EncryptedWithoutSession", b64("doc"), true, "Encryption session is unavailable"},
                      SaveRefusal{"EmptyContent", "", false, "Nestkeep refuses to save an empty portfolio"},
                      SaveRefusal{"LineBreak", b64("document") + "\n", false, "Invalid symbol 10, offset 12."},
                      SaveRefusal{"MissingPadding", "ZG9j ZG9j", false, "Invalid symbol 32, offset 4."},
                      SaveRefusal{"MissingPadding2", "ZG8", false, "Invalid padding"},
                      SaveRefusal{"MagicWithGarbage", b64("NKPENC01 plain"), false, "VOREVI_INVALID_ENCRYPTED_FILE"}),
    [](const auto& info) { return info.param.name; });

// The stored session decides, not the flag: a caller that passes false still gets an encrypted
// file, so a stale flag cannot turn a protected document into plain bytes.
TEST_F(FileCommandsTest, ASessionEncryptsTheSaveEvenWhenNotExpected) {
  write(doc_, "old");
  const auto session = quick_session();
  ASSERT_TRUE(sessions_.store(doc_, session));
  const auto result = save_vorevi_file(doc_, b64("secret document"), false, sessions_);
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ((*result)["encrypted"], true);
  const std::string file = read(doc_);
  ASSERT_TRUE(file.starts_with("NKPENC01"));
  // Opened with the session itself, which shows that the file was written under the stored key and
  // not under a newly derived one.
  const auto plain = decrypt_vorevi_document_with_session(
      std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()), session);
  ASSERT_TRUE(plain) << plain.error();
  EXPECT_EQ(std::string(plain->begin(), plain->end()), "secret document");
}

// Emptiness has to be judged on the document and not on the finished file, because a header and a
// tag would make even an encrypted nothing look non-empty.
TEST_F(FileCommandsTest, AnEncryptedSaveOfNothingIsRefusedToo) {
  write(doc_, "old");
  ASSERT_TRUE(sessions_.store(doc_, quick_session()));
  const auto result = save_vorevi_file(doc_, "", true, sessions_);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Nestkeep refuses to save an empty portfolio");
  EXPECT_EQ(read(doc_), "old");
}

// The caller expects no encryption and the path never had a session, yet the save is refused: once
// the map cannot answer, nobody can tell whether plain bytes would be right.
TEST_F(FileCommandsTest, AnUnusableSessionMapRefusesTheSave) {
  write(doc_, "old");
  sessions_.poison_for_tests();
  const auto result = save_vorevi_file(doc_, b64("doc"), false, sessions_);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Encryption session is unavailable");
  EXPECT_EQ(read(doc_), "old");
}

TEST_F(FileCommandsTest, SaveAsCancelledAnswersNullWithoutLookingAtTheContent) {
  script_dialogs({cancels()});
  // The content would fail to decode, so a null answer shows that the dialog comes first and a
  // cancel ends the command before decoding.
  const auto result = save_vorevi_file_as_dialog("Budget.nestkeep", "not base64!", std::nullopt, sessions_);
  ASSERT_TRUE(result) << result.error();
  EXPECT_TRUE(result->is_null());
  EXPECT_TRUE(names().empty());
}

TEST_F(FileCommandsTest, SaveAsWritesToTheChosenPathWithTheExtensionAdded) {
  // The pick has no extension. The command adds .nestkeep, and the path and name it answers are
  // those of the file really written.
  script_dialogs({picks((dir_ / "Épargne").string())});
  // The accents and the curly apostrophe check that a suggested name outside ASCII reaches the
  // dialog unaltered.
  const auto result = save_vorevi_file_as_dialog("Épargne l’an.nestkeep", b64("doc"), std::nullopt, sessions_);
  ASSERT_TRUE(result) << result.error();
  const std::string chosen = (dir_ / "Épargne.nestkeep").string();
  EXPECT_EQ(result->dump(), Json({{"path", chosen}, {"name", "Épargne.nestkeep"}, {"encrypted", false}}).dump());
  EXPECT_EQ(read(chosen), "doc");
  ASSERT_EQ(requests_.size(), 1u);
  const auto& r = requests_[0];
  EXPECT_EQ(r.kind, FileDialogRequest::Kind::Save);
  EXPECT_EQ(r.title, "Save Nestkeep portfolio");
  EXPECT_EQ(r.suggested_name, "Épargne l’an.nestkeep");  // handed over unchanged
  EXPECT_EQ(r.default_extension, "nestkeep");
  EXPECT_TRUE(r.confirm_overwrite);
  ASSERT_EQ(r.filters.size(), 1u);
  EXPECT_EQ(r.filters[0].name, "Nestkeep (*.nestkeep)");
  EXPECT_EQ(r.filters[0].patterns, std::vector<std::string>{"*.nestkeep"});
}

// The chooser can confirm just the name it was given, Budget. The extension turns that into
// Budget.nestkeep, which exists, so the command has to ask about it by itself.
TEST_F(FileCommandsTest, SaveAsAsksBeforeReplacingAFileThatOnlyGotItsExtension) {
  write(doc_, "old");
  // Declined once: the chooser comes back; then the user picks another name.
  script_dialogs({picks((dir_ / "Budget").string()), picks((dir_ / "Other.nestkeep").string())}, {false});
  const auto result = save_vorevi_file_as_dialog("Budget.nestkeep", b64("doc"), std::nullopt, sessions_);
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ((*result)["name"], "Other.nestkeep");
  // One question for two picks: Other.nestkeep does not exist and already has its extension.
  EXPECT_EQ(questions_, std::vector<std::string>{"Budget.nestkeep already exists. Do you want to replace it?"});
  EXPECT_EQ(read(doc_), "old");
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[1].suggested_name, "Budget.nestkeep");

  // The same pick, now confirmed, replaces the file. The checks on requests_ and questions_ come
  // before this, because both lists grow with the second run.
  script_dialogs({picks((dir_ / "Budget").string())}, {true});
  ASSERT_TRUE(save_vorevi_file_as_dialog("Budget.nestkeep", b64("doc"), std::nullopt, sessions_));
  EXPECT_EQ(read(doc_), "doc");
}

TEST_F(FileCommandsTest, SaveAsFromAnEncryptedFileMovesItsSession) {
  const std::string source = (dir_ / "Source.nestkeep").string();
  write(source, "old");
  const auto session = quick_session();
  ASSERT_TRUE(sessions_.store(source, session));
  script_dialogs({picks(doc_)});
  // Passing the source path makes the save use that file's session, so the new file is encrypted
  // although doc_ has no session of its own.
  const auto result = save_vorevi_file_as_dialog("Copy.nestkeep", b64("doc"), source, sessions_);
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ((*result)["encrypted"], true);
  EXPECT_TRUE(read(doc_).starts_with("NKPENC01"));
  // value() is the answer of the map, has_value() tells whether the path has a session.
  EXPECT_TRUE(sessions_.lookup(doc_).value().has_value());
  EXPECT_FALSE(sessions_.lookup(source).value().has_value());
  // The old path has lost its session.
  const auto old_save = save_vorevi_file(source, b64("doc"), true, sessions_);
  ASSERT_FALSE(old_save);
  EXPECT_EQ(old_save.error(), "Encryption session is unavailable");
}

// Naming a source asks for its session. When there is none, the save fails even after a path was
// chosen, instead of writing plain bytes.
TEST_F(FileCommandsTest, SaveAsFromASourceWithoutSessionWritesNothing) {
  script_dialogs({picks(doc_)});
  const auto result = save_vorevi_file_as_dialog("Copy.nestkeep", b64("doc"), (dir_ / "Src.nestkeep").string(), sessions_);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Encryption session is unavailable");
  EXPECT_TRUE(names().empty());
}

TEST_F(FileCommandsTest, DialogErrorsAreReturnedUnchanged) {
  script_dialogs({std::unexpected(platform::FileError{0, "the chooser failed"})});
  EXPECT_EQ(open_vorevi_file_dialog().error(), "the chooser failed");
  // An empty backend stands for a system without a file dialog and gives a fixed error text.
  platform::set_file_dialog_backend({});
  EXPECT_EQ(open_vorevi_file_dialog().error(), "The system file dialog is not available");
}

TEST_F(FileCommandsTest, OpenDialogReadsTheChosenFileOrAnswersNull) {
  write(doc_, "content");
  // Answers are used in order: the first open gets the file, the second is cancelled.
  script_dialogs({picks(doc_), cancels()});
  const auto opened = open_vorevi_file_dialog();
  ASSERT_TRUE(opened) << opened.error();
  // The field compares equal to a binary Json value made of the file's raw bytes.
  EXPECT_EQ((*opened)["contentBase64"], Json::binary({'c', 'o', 'n', 't', 'e', 'n', 't'}));
  const auto cancelled = open_vorevi_file_dialog();
  ASSERT_TRUE(cancelled);
  EXPECT_TRUE(cancelled->is_null());
}

// Settings text, or nothing for a missing file, with the dialog texts expected for it.
struct LocaleCase {
  std::optional<std::string> settings;
  std::string open_title;
  std::string all_files_name;
  std::string save_title;
};

class DialogLanguage : public FileCommandsTest, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(DialogLanguage, FollowsTheSettings) {
  const auto& c = GetParam();
  write_settings(c.settings);
  // Both dialogs are cancelled, since the requests alone matter here; this is also why the empty
  // content of the save raises no error.
  script_dialogs({cancels(), cancels()});
  ASSERT_TRUE(open_vorevi_file_dialog());
  ASSERT_TRUE(save_vorevi_file_as_dialog("a.nestkeep", "", std::nullopt, sessions_));
  ASSERT_EQ(requests_.size(), 2u);
  const auto& open = requests_[0];
  EXPECT_EQ(open.title, c.open_title);
  // Opening offers three filters, in this order: Nestkeep, JSON and all files. Just the last name
  // is translated.
  ASSERT_EQ(open.filters.size(), 3u);
  EXPECT_EQ(open.filters[0].name, "Nestkeep (*.nestkeep)");
  EXPECT_EQ(open.filters[1].name, "JSON (*.json)");
  EXPECT_EQ(open.filters[1].patterns, std::vector<std::string>{"*.json"});
  EXPECT_EQ(open.filters[2].name, c.all_files_name);
  EXPECT_EQ(open.filters[2].patterns, std::vector<std::string>{"*.*"});
  EXPECT_EQ(requests_[1].title, c.save_title);
}

// The English texts, expected whenever the settings give no supported language.
const std::string kEnOpen = "Open Nestkeep portfolio", kEnAll = "All files (*.*)", kEnSave = "Save Nestkeep portfolio";

// The locale has to match a supported code exactly: fr works, while fr-FR and FR fall back to
// English. So do a language without texts, a number, a file that is not Json and a missing file.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogLanguage,
    ::testing::Values(
        LocaleCase{R"({"locale":"fr"})", "Ouvrir un patrimoine Nestkeep", "Tous les fichiers (*.*)",
                   "Enregistrer le patrimoine Nestkeep"},
        LocaleCase{R"({"version":7,"locale":"pt"})", "Abrir patrimonio Nestkeep", "Todos os ficheiros (*.*)",
                   "Guardar patrimonio Nestkeep"},
        LocaleCase{R"({"locale":"lt"})", "Atidaryti Nestkeep turta", "Visi failai (*.*)", "Issaugoti Nestkeep turta"},
        LocaleCase{R"({"locale":"da"})", kEnOpen, kEnAll, kEnSave},
        LocaleCase{R"({"locale":"fr-FR"})", kEnOpen, kEnAll, kEnSave},
        LocaleCase{R"({"locale":"FR"})", kEnOpen, kEnAll, kEnSave},
        LocaleCase{R"({"locale":7})", kEnOpen, kEnAll, kEnSave}, LocaleCase{"not json", kEnOpen, kEnAll, kEnSave},
        LocaleCase{std::nullopt, kEnOpen, kEnAll, kEnSave}));

TEST_F(FileCommandsTest, RecentFileMetadata) {
  write(doc_, "x");
  // The extra 678 microseconds must be cut off and not rounded up: 1768469412 s and 345 ms give
  // 1768469412345.
  const auto when = std::chrono::sys_seconds(std::chrono::seconds(1768469412)) + std::chrono::milliseconds(345) +
                    std::chrono::microseconds(678);
  fs::last_write_time(doc_, std::chrono::file_clock::from_sys(when));
  const fs::path old = dir_ / "old.nestkeep";
  write(old, "x");
  // One day before 1970. The file is available, but a time before the epoch is answered as null
  // and not as a negative number.
  fs::last_write_time(old, std::chrono::file_clock::from_sys(
                               std::chrono::sys_seconds(std::chrono::seconds(-86400))));
  // A folder exists but is not a file, so it must be reported as unavailable despite its
  // extension.
  fs::create_directory(dir_ / "folder.nestkeep");
  // Unavailable means known to be missing or not a file. A name of 300 characters is too long for
  // common file systems, which is a different error from not found, so that entry stays available
  // with no time.
  const std::vector<std::string> paths = {doc_,
                                          old.string(),
                                          (dir_ / "folder.nestkeep").string(),
                                          (dir_ / "absent.nestkeep").string(),
                                          doc_ + "/below",                        // not a folder: not found
                                          (dir_ / std::string(300, 'n')).string()};  // another error
  const auto result = recent_file_metadata(paths);
  ASSERT_TRUE(result);
  const Json expected = Json::array({
      Json({{"path", paths[0]}, {"available", true}, {"modifiedAtMs", 1768469412345}}),
      Json({{"path", paths[1]}, {"available", true}, {"modifiedAtMs", nullptr}}),
      Json({{"path", paths[2]}, {"available", false}, {"modifiedAtMs", nullptr}}),
      Json({{"path", paths[3]}, {"available", false}, {"modifiedAtMs", nullptr}}),
      Json({{"path", paths[4]}, {"available", false}, {"modifiedAtMs", nullptr}}),
      Json({{"path", paths[5]}, {"available", true}, {"modifiedAtMs", nullptr}}),
  });
  // One entry for each path, in the order given, so a path that fails does not shift or drop the
  // others.
  EXPECT_EQ(result->dump(), expected.dump());
  EXPECT_EQ(recent_file_metadata({})->dump(), "[]");
}

}  // namespace
}  // namespace nestkeep::files
