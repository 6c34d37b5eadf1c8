// Arguments that could crash or leak before a body runs: nesting far deeper
// than any command takes, and secrets of the wrong type.
#include <gtest/gtest.h>

#include <string>

#include "shell/catalogue.h"
#include "shell/dispatcher.h"
#include "shell/tests/recording_app.h"

namespace nestkeep::shell {
namespace {

// Text of `depth` arrays, each inside the one before, with the innermost empty: 2 gives `[[]]`. A
// depth of 0 gives empty text, which is not valid JSON, so callers pass at least 1.
std::string nested_array(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Takes the payload as raw JSON text and runs the command through its catalogue entry, as named in
// the catalogue. Each call builds its own state and recording app, so nothing one command leaves
// behind can change the next result.
CommandReply call(const std::string& name, const std::string& payload) {
  AppState state;
  RecordingApp app;
  bridge::CommandContext ctx = command_context(state, app);
  const CatalogueEntry* entry = find_command(name);
  EXPECT_NE(entry, nullptr) << name;
  return run_catalogue_entry(*entry, payload, ctx);
}

// Error replies are compared as JSON, so the expected text is encoded as a JSON string, with its
// quotes and escapes.
std::string rejection(const std::string& text) { return Json(text).dump(); }

// `key` is the single argument that carries the nested arrays; the payload holds no other.
struct DeepCase {
  std::string command;
  std::string key;
};

class DeepArguments : public ::testing::TestWithParam<DeepCase> {};

TEST_P(DeepArguments, AreRefusedWithAClearErrorInsteadOfOverflowingTheStack) {
  const DeepCase& c = GetParam();
  // 40,000 levels overflowed the recursive wipe of secret-carrying commands on
  // a worker's stack; 200,000 overflow any thread's.
  const std::string payload = "{\"" + c.key + "\":" + nested_array(200000) + "}";
  CommandReply r = call(c.command, payload);
  EXPECT_FALSE(r.ok);
  // The message names the command but no argument, and the payload lacks the command's other
  // arguments: the depth must be refused before any argument is decoded, or a decoding error would
  // appear here instead.
  EXPECT_EQ(r.json, rejection("command " + c.command + " arguments are nested deeper than 256 levels"));
}

// The command doubles as the test name, which must be unique within the suite, so a second case
// for one command needs a different name generator.
INSTANTIATE_TEST_SUITE_P(EveryKindOfCommand, DeepArguments,
                         ::testing::Values(DeepCase{"unlock_vorevi_file", "password"},
                                           DeepCase{"enable_vorevi_file_encryption", "password"},
                                           DeepCase{"change_vorevi_file_password", "newPassword"},
                                           DeepCase{"disable_vorevi_file_encryption", "currentPassword"},
                                           DeepCase{"complete_mcp_request", "response"},
                                           DeepCase{"read_vorevi_file", "path"}),
                         [](const auto& info) { return info.param.command; });

TEST(DeepArguments, TheLimitItselfStillReachesTheDecoders) {
  // 256 levels in all: the payload object and 255 nested arrays.
  CommandReply at_limit = call("read_vorevi_file", "{\"path\":" + nested_array(255) + "}");
  // A complaint about the type, not the depth, shows that the payload passed the depth check and
  // reached the decoder of `path`.
  EXPECT_EQ(at_limit.json, rejection("invalid args `path` for command `read_vorevi_file`: invalid type: sequence, "
                                     "expected a string"));
  // One level more: the object and 256 arrays make 257.
  CommandReply over = call("read_vorevi_file", "{\"path\":" + nested_array(256) + "}");
  EXPECT_EQ(over.json, rejection("command read_vorevi_file arguments are nested deeper than 256 levels"));
}

// Scalars count 0, and siblings give the deepest branch, not a sum: in `[[1],[[2]]]` the branches
// reach 2 and 3, so the answer is 3.
TEST(NestingDepth, IsCountedPerLevelOfArraysAndObjects) {
  struct Case {
    const char* json;
    std::size_t depth;
  };
  for (const Case& c : {Case{"1", 0}, Case{"\"x\"", 0}, Case{"[]", 1}, Case{"{}", 1}, Case{"[[1],[[2]]]", 3},
                        Case{"{\"a\":{\"b\":[{}]}}", 4}, Case{"[1,{\"a\":[]},2]", 3}}) {
    EXPECT_EQ(bridge::json_nesting_depth(Json::parse(c.json)), c.depth) << c.json;
  }
}

// `error` is the plain message; the test encodes it through `rejection`.
struct SecretCase {
  std::string command;
  std::string payload;
  std::string error;
};

class SecretArguments : public ::testing::TestWithParam<SecretCase> {};

TEST_P(SecretArguments, OfTheWrongTypeNameTheTypeNeverTheValue) {
  const SecretCase& c = GetParam();
  CommandReply r = call(c.command, c.payload);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.json, rejection(c.error));
  // Searched apart from the exact comparison, so that an expected message that itself quoted a
  // value would still fail. A case with a new secret value needs that value added to this list.
  for (const char* value : {"12345", "0.5", "true", "hunter2"}) EXPECT_EQ(r.json.find(value), std::string::npos) << value;
}

// In each payload only the named password field has the wrong type. `hunter2` is a well-typed
// neighbour of the faulty `newPassword`, so its absence from the reply is checked too.
INSTANTIATE_TEST_SUITE_P(
    PasswordFields, SecretArguments,
    ::testing::Values(
        SecretCase{"unlock_vorevi_file", R"({"path":"/x.nestkeep","password":12345})",
                   "invalid args `password` for command `unlock_vorevi_file`: invalid type: integer, expected a string"},
        SecretCase{"enable_vorevi_file_encryption", R"({"path":"/x","contentBase64":"","password":0.5})",
                   "invalid args `password` for command `enable_vorevi_file_encryption`: invalid type: floating "
                   "point, expected a string"},
        SecretCase{"change_vorevi_file_password",
                   R"({"path":"/x","contentBase64":"","currentPassword":"hunter2","newPassword":true})",
                   "invalid args `newPassword` for command `change_vorevi_file_password`: invalid type: boolean, "
                   "expected a string"},
        SecretCase{"disable_vorevi_file_encryption", R"({"path":"/x","contentBase64":"","currentPassword":[12345]})",
                   "invalid args `currentPassword` for command `disable_vorevi_file_encryption`: invalid type: "
                   "sequence, expected a string"}),
    [](const auto& info) { return info.param.command; });

}  // namespace
}  // namespace nestkeep::shell
