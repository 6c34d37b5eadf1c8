/*
 * Checks the functions that classify, name, display and decode document paths, purely on strings:
 * no file or folder is created. Three of the four groups are tables, where a struct pairs an input
 * with its expected result, an empty fixture carries it as the test parameter and one test body
 * compares the two, so a new rule needs only another row. The display conversion is checked
 * directly in a plain test. Inputs are raw bytes and need not be valid UTF-8. The tests share no
 * state and may run in any order.
 */
#include "files/paths.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "files/base64.h"

namespace nestkeep::files {
namespace {

struct ExtensionCase {
  std::string path;
  bool document;
};

class DocumentExtension : public ::testing::TestWithParam<ExtensionCase> {};

// The path is added to the message because a failure would otherwise show just two differing
// booleans.
TEST_P(DocumentExtension, IsRecognised) { EXPECT_EQ(is_vorevi_file_path(GetParam().path), GetParam().document) << GetParam().path; }

// Case is ignored for ASCII letters, and a trailing "/" or "/." does not hide the extension:
// "/a/Budget.nestkeep/." is judged by "Budget.nestkeep". A hidden file counts once something
// precedes the last dot, as in ".x.nestkeep".
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentExtension,
    ::testing::Values(ExtensionCase{"/home/a/Budget.nestkeep", true}, ExtensionCase{"Budget.NESTKEEP", true},
                      ExtensionCase{"Budget.NestKeep", true}, ExtensionCase{"/a/b.c.nestkeep", true},
                      ExtensionCase{"/a/.x.nestkeep", true}, ExtensionCase{"/a/Budget.nestkeep/", true},
                      ExtensionCase{"/a/Budget.nestkeep/.", true},
                      // A dot that begins the name is not an extension.
                      ExtensionCase{"/a/.nestkeep", false}, ExtensionCase{"/a/Budget.json", false},
                      ExtensionCase{"/a/Budget.nestkeepx", false}, ExtensionCase{"/a/Budget.nestkee", false},
                      ExtensionCase{"/a/Budget", false}, ExtensionCase{"/a/..", false}, ExtensionCase{"/", false},
                      ExtensionCase{"", false},
                      // Letters outside ASCII never fold ("K" as KELVIN SIGN).
                      ExtensionCase{"/a/b.nest\xE2\x84\xAA" "eep", false},
                      // Not valid UTF-8.
                      ExtensionCase{"/a/b.nestke\xff\xff", false}));

struct NameCase {
  std::string path;
  std::string name;
};

class DocumentName : public ::testing::TestWithParam<NameCase> {};

TEST_P(DocumentName, FollowsTheLastComponent) { EXPECT_EQ(vorevi_file_name(GetParam().path), GetParam().name); }

// Only the last component has to be valid UTF-8: a bad byte in a parent folder leaves
// "ok.nestkeep" usable, while one in the name itself gives the default name, as does a path that
// ends in no name at all.
INSTANTIATE_TEST_SUITE_P(Cases, DocumentName,
                         ::testing::Values(NameCase{"/home/a/Budget.nestkeep", "Budget.nestkeep"},
                                           NameCase{"Budget.nestkeep", "Budget.nestkeep"},
                                           NameCase{"/home/a/Épargne.nestkeep", "Épargne.nestkeep"},
                                           NameCase{"/home/a//b/", "b"}, NameCase{"/home/a/b/.", "b"},
                                           NameCase{"/home/a/..", "Nestkeep.nestkeep"},
                                           NameCase{"/", "Nestkeep.nestkeep"}, NameCase{"", "Nestkeep.nestkeep"},
                                           NameCase{".", "Nestkeep.nestkeep"},
                                           NameCase{"/home/\xff/ok.nestkeep", "ok.nestkeep"},
                                           NameCase{"/home/a/bad\xff.nestkeep", "Nestkeep.nestkeep"}));

TEST(DisplayString, ReplacesEachInvalidSequenceWithOneReplacementCharacter) {
  EXPECT_EQ(path_to_display_string("/home/é/a"), "/home/é/a");
  // The literal is split because a hex escape takes every hex digit that follows, so "\xffb" would
  // be read as one oversized character.
  EXPECT_EQ(path_to_display_string("/a\xff" "b"), "/a\xEF\xBF\xBD" "b");
  // A truncated three-byte sequence is one maximal invalid part.
  EXPECT_EQ(path_to_display_string("a\xE2\x82z"), "a\xEF\xBF\xBDz");
  // A surrogate encoded in UTF-8 is invalid byte by byte after the lead.
  EXPECT_EQ(path_to_display_string("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

struct DialogPathCase {
  std::string text;
  // No value stands for both undecodable and blank text, so a caller never receives an empty path.
  std::optional<std::string> path;
};

class DialogPath : public ::testing::TestWithParam<DialogPathCase> {};

TEST_P(DialogPath, Decodes) { EXPECT_EQ(decode_dialog_path(GetParam().text), GetParam().path) << GetParam().text; }

// Passes the bytes to the encoder unchanged, without a terminating zero, so that white space and
// invalid UTF-8 reach the decoder under test.
std::string b64(std::string_view s) {
  return base64_encode(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogPath,
    ::testing::Values(DialogPathCase{b64("/home/zoé/Épargne.nestkeep"), "/home/zoé/Épargne.nestkeep"},
                      // Returned untrimmed.
                      DialogPathCase{b64(" /a b.nestkeep\n"), " /a b.nestkeep\n"},
                      // Blank, Unicode white space included.
                      DialogPathCase{b64(" \t\n"), std::nullopt}, DialogPathCase{b64("\xE3\x80\x80"), std::nullopt},
                      DialogPathCase{"", std::nullopt},
                      // Not Base64, not canonical, not UTF-8.
                      DialogPathCase{"not base64!", std::nullopt}, DialogPathCase{"L2E", std::nullopt},
                      DialogPathCase{b64("/a/\xff"), std::nullopt}));

}  // namespace
}  // namespace nestkeep::files
