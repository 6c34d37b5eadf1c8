#include "shell/lifted_strings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bridge/command_args.h"
#include "files/base64.h"
#include "shell/catalogue.h"
#include "shell/dispatcher.h"
#include "shell/tests/recording_app.h"

namespace nestkeep::shell {
namespace {

const std::string kLarge(kLiftedStringMinimum, 'Q');
// U+00E9 and U+1F600, repeated past the minimum.
std::string large_non_ascii() {
  std::string s;
  while (s.size() < kLiftedStringMinimum) s += "caf\xC3\xA9 \xF0\x9F\x98\x80 ";
  return s;
}

// Lifting moves out exactly the large well-formed strings, and placing them
// back gives the value it started from.
TEST(LiftedStrings, LiftAndPlaceGiveBackTheValue) {
  const Json original = {
      {"contentBase64", kLarge},
      {"small", "x"},
      {"list", {1, large_non_ascii(), {{"deep", kLarge}}}},
      {"bad", std::string(kLiftedStringMinimum, '\xFF')},  // not UTF-8: stays in the text
      {std::string("\xFF", 1), kLarge},                     // under a name that is not UTF-8: stays
  };
  Json value = original;
  LiftedStrings lifted = lift_large_strings(value);
  ASSERT_EQ(lifted.strings.size(), 3u);
  EXPECT_EQ(Json::parse(lifted.paths_json), Json::parse(R"([["contentBase64"],["list",1],["list",2,"deep"]])"));
  EXPECT_TRUE(value["contentBase64"].is_null());
  EXPECT_EQ(value["bad"], original["bad"]);
  ASSERT_TRUE(place_lifted_strings(value, lifted));
  EXPECT_EQ(value, original);
}

TEST(LiftedStrings, NothingLargeLiftsNothing) {
  Json value = {{"path", "/tmp/a.nestkeep"}, {"n", 1}};
  const LiftedStrings lifted = lift_large_strings(value);
  EXPECT_TRUE(lifted.strings.empty());
  EXPECT_TRUE(lifted.paths_json.empty());
}

// Paths that do not lead to a null of the value are refused.
TEST(LiftedStrings, PathsThatDoNotFitAreRefused) {
  const struct {
    const char* paths;
    std::size_t strings;
  } cases[] = {
      {"not json", 1},
      {R"({"a":1})", 1},
      {R"([["gone"]])", 1},       // no such member
      {R"([["path"]])", 1},       // not null there
      {R"([["list",5]])", 1},     // past the end
      {R"([["list","0"]])", 1},   // a name for an element
      {R"([["slot",0]])", 1},     // an index into an object... of a null
      {R"([[true]])", 1},
      {R"(["slot"])", 1},         // a path that is not an array
      {R"([["slot"]])", 2},       // a string without a path
      {R"([["slot"],["slot"]])", 1},
  };
  for (const auto& c : cases) {
    Json value = {{"path", "/tmp/a"}, {"slot", nullptr}, {"list", {nullptr}}};
    LiftedStrings lifted{c.paths, std::vector<std::string>(c.strings, "s")};
    EXPECT_FALSE(place_lifted_strings(value, lifted)) << c.paths;
  }
}

// A string that came as the bytes of its canonical Base64 goes in as those
// bytes only at the member the command takes them at; anywhere else, and for
// a command that takes none, as the very text.
TEST(LiftedStrings, BytesGoInAsBytesOnlyWhereTheCommandTakesThem) {
  const std::vector<std::uint8_t> abc = {'A', 'B', 'C', 'D'};
  auto lifted = [&] {
    LiftedStrings l{R"([["contentBase64"],["other"],["list",0]])", {"", "", "plain"}};
    l.decoded = {abc, abc, std::nullopt};
    return l;
  };
  const Json empty = {{"contentBase64", nullptr}, {"other", nullptr}, {"list", {nullptr}}};
  Json value = empty;
  LiftedStrings taken = lifted();
  ASSERT_TRUE(place_lifted_strings(value, taken, "contentBase64"));
  EXPECT_EQ(value["contentBase64"], Json::binary(abc));
  EXPECT_EQ(value["other"], "QUJDRA==");
  EXPECT_EQ(value["list"][0], "plain");

  value = empty;
  LiftedStrings untaken = lifted();
  ASSERT_TRUE(place_lifted_strings(value, untaken));
  EXPECT_EQ(value["contentBase64"], "QUJDRA==");

  value = empty;
  LiftedStrings misfit = lifted();
  misfit.decoded.pop_back();  // not one per string
  EXPECT_FALSE(place_lifted_strings(value, misfit, "contentBase64"));
}

// Through the dispatcher, a save given its document as bytes writes the
// file its text would have written.
TEST(LiftedStrings, DispatcherHandsASaveItsDocumentAsBytes) {
  AppState state;
  RecordingApp app;
  bridge::CommandContext ctx = command_context(state, app);
  const CatalogueEntry* save = find_command("save_vorevi_file");
  ASSERT_NE(save, nullptr);
  const auto dir = std::filesystem::temp_directory_path() / ("nk-lifted-bytes-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "a.nestkeep").string();
  std::vector<std::uint8_t> document(kLiftedStringMinimum);
  for (std::size_t i = 0; i < document.size(); ++i) document[i] = static_cast<std::uint8_t>(i * 7 + 1);
  CommandCall call{"save_vorevi_file", Json{{"path", path}, {"contentBase64", nullptr}, {"expectedEncrypted", false}}.dump(), {}};
  call.payload_strings = LiftedStrings{R"([["contentBase64"]])", {""}};
  call.payload_strings->decoded = {document};
  const CommandReply r = run_call(*save, call, ctx);
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(r.ok) << r.json;
  EXPECT_TRUE(written == document);
}

// Through the dispatcher: the strings are put in place before the command
// reads its arguments, a misfit is refused with the bridge's text, and the
// result's large strings come back apart when asked.
TEST(LiftedStrings, DispatcherPlacesArgumentsAndLiftsResults) {
  AppState state;
  RecordingApp app;
  bridge::CommandContext ctx = command_context(state, app);
  const CatalogueEntry* save = find_command("save_vorevi_file");
  ASSERT_NE(save, nullptr);

  CommandCall call{"save_vorevi_file", R"({"path":"/nonexistent/x","contentBase64":null,"expectedEncrypted":1})", {}};
  call.payload_strings = LiftedStrings{R"([["contentBase64"]])", {large_non_ascii()}};
  CommandReply r = run_call(*save, call, ctx);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.json, Json("invalid args `expectedEncrypted` for command `save_vorevi_file`: invalid type: integer `1`, "
                         "expected a boolean").dump());

  CommandCall misfit{"save_vorevi_file", R"({"path":"/nonexistent/x"})", {}};
  misfit.payload_strings = LiftedStrings{R"([["contentBase64"]])", {kLarge}};
  r = run_call(*save, misfit, ctx);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.json, Json(kMalformedCall).dump());

  // A result's large string comes back apart, and only when the call asks.
  const auto dir = std::filesystem::temp_directory_path() / ("nk-lifted-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "a.nestkeep").string();
  std::ofstream(path, std::ios::binary) << std::string(3 * kLiftedStringMinimum, 'x');
  const CatalogueEntry* read = find_command("read_vorevi_file");
  ASSERT_NE(read, nullptr);
  CommandCall asked{"read_vorevi_file", Json{{"path", path}}.dump(), {}};
  asked.lift_result_strings = true;
  r = run_call(*read, asked, ctx);
  CommandCall plain{"read_vorevi_file", Json{{"path", path}}.dump(), {}};
  CommandReply whole = run_call(*read, plain, ctx);
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(r.ok) << r.json;
  // The document's content comes apart as its bytes, for the transport to
  // write as Base64; without the lift it is that text in the JSON.
  EXPECT_TRUE(r.lifted.strings.empty());
  ASSERT_EQ(r.lifted.bytes.size(), 1u);
  EXPECT_EQ(r.lifted.bytes[0], std::vector<std::uint8_t>(3 * kLiftedStringMinimum, 'x'));
  EXPECT_EQ(r.lifted.paths_json, R"([["contentBase64"]])");
  EXPECT_TRUE(Json::parse(r.json)["contentBase64"].is_null());
  EXPECT_TRUE(whole.lifted.empty());
  EXPECT_EQ(Json::parse(whole.json)["contentBase64"], files::base64_encode(r.lifted.bytes[0]));
}

std::vector<std::uint8_t> numbered_bytes(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 151 + (i >> 8));
  return bytes;
}

// Bytes shown as Base64: large ones come apart (their paths after those of
// the strings), the others are written as their text where they stand, as
// is everything deeper than the lift reaches.
TEST(LiftedStrings, LargeBytesComeApartAndTheRestAreWrittenAsBase64) {
  const auto large = numbered_bytes(kLiftedStringMinimum);
  const auto small = numbered_bytes(10);
  Json deep = Json::binary(large);
  for (std::size_t i = 0; i < bridge::kMaxArgumentNesting; ++i) deep = Json::array({std::move(deep)});
  Json value = {{"first", Json::binary(large)}, {"text", kLarge}, {"small", Json::binary(small)}, {"deep", deep}};
  LiftedStrings lifted = lift_large_strings(value);
  write_bytes_as_base64(value);
  EXPECT_EQ(Json::parse(lifted.paths_json), Json::parse(R"([["text"],["first"]])"));
  ASSERT_EQ(lifted.strings.size(), 1u);
  ASSERT_EQ(lifted.bytes.size(), 1u);
  EXPECT_EQ(lifted.bytes[0], large);
  EXPECT_TRUE(value["first"].is_null());
  EXPECT_EQ(value["small"], files::base64_encode(small));
  const Json* at = &value["deep"];
  while (at->is_array()) at = &(*at)[0];
  EXPECT_EQ(*at, files::base64_encode(large));
}

// Where bytes are not carried apart (the bridge host's answers), the page
// receives the files' encoder's text, for every length of the last group.
TEST(LiftedStrings, BytesWithoutTheLiftAreTheFilesEncodersText) {
  AppState state;
  RecordingApp app;
  bridge::CommandContext ctx = command_context(state, app);
  const CatalogueEntry* read = find_command("read_vorevi_file");
  ASSERT_NE(read, nullptr);
  const auto dir = std::filesystem::temp_directory_path() / ("nk-bytes-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "a.nestkeep").string();
  std::vector<std::size_t> sizes;
  for (std::size_t n = 0; n <= 70; ++n) sizes.push_back(n);
  sizes.push_back((std::size_t{3} << 20) + 2);
  for (std::size_t size : sizes) {
    const auto bytes = numbered_bytes(size);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                  static_cast<std::streamsize>(size));
    CommandCall plain{"read_vorevi_file", Json{{"path", path}}.dump(), {}};
    const CommandReply whole = run_call(*read, plain, ctx);
    ASSERT_TRUE(whole.ok) << whole.json;
    const Json result = Json::parse(whole.json);
    EXPECT_EQ(result["contentBase64"], files::base64_encode(bytes)) << size;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nestkeep::shell

namespace nestkeep::shell {
namespace {

// The transport's encoder writes what the files' encoder writes, after what
// the text already holds, for every length of the last group.
TEST(LiftedStrings, Base64IsTheFilesEncodersText) {
  std::vector<std::uint8_t> bytes(3 * 1000 + 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 151 + (i >> 8));
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4},
                           std::size_t{5}, bytes.size() - 2, bytes.size() - 1, bytes.size()}) {
    const std::span<const std::uint8_t> part(bytes.data(), size);
    std::string out = "head";
    append_base64(out, part);
    EXPECT_EQ(out, "head" + files::base64_encode(part)) << size;
  }
}

}  // namespace
}  // namespace nestkeep::shell
