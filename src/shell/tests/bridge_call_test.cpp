// The call framing the two hosts share: reading a body, the bearer check,
// and the wipe of a body that carried a secret.
#include "shell/bridge_call.h"

#include <gtest/gtest.h>

#include <string>

namespace nestkeep::shell {
namespace {

// An empty string passes too, because find_first_not_of then also returns npos, so a body that was
// cleared counts as wiped just like one overwritten in place.
bool all_zero(const std::string& text) { return text.find_first_not_of('\0') == std::string::npos; }

TEST(BridgeCall, ReadsTheNameAndArgumentsOfACall) {
  std::string body = R"({"cmd":"read_vorevi_file","args":{"path":"/tmp/a b.nestkeep"}})";
  auto call = read_call_body(body);
  ASSERT_TRUE(call.has_value());
  EXPECT_EQ(call->name, "read_vorevi_file");
  EXPECT_EQ(call->args, Json({{"path", "/tmp/a b.nestkeep"}}));
  EXPECT_EQ(body, R"({"cmd":"read_vorevi_file","args":{"path":"/tmp/a b.nestkeep"}})");  // nothing secret: kept

  // With no args member the call still carries an empty object, not null, so a command can look up
  // its arguments in the same way either way.
  std::string bare = R"({"cmd":"quit_app"})";
  auto without = read_call_body(bare);
  ASSERT_TRUE(without.has_value());
  EXPECT_EQ(without->args, Json::object());
}

TEST(BridgeCall, WipesTheBodyOfACommandThatCarriesASecret) {
  std::string body = R"({"cmd":"unlock_vorevi_file","args":{"path":"/tmp/a","password":"hunter2"}})";
  auto call = read_call_body(body);
  ASSERT_TRUE(call.has_value());
  // The password is still readable here although the body is already zeroed, so the parsed
  // arguments must own their copy of the text and not point into the body.
  EXPECT_EQ(call->args["password"], "hunter2");
  EXPECT_TRUE(all_zero(body));
}

TEST(BridgeCall, RefusesWhatIsNotACallAndWipesIt) {
  // The loop takes each body by value because the elements of an initializer list are const and
  // read_call_body has to overwrite its argument. In turn: no cmd, a cmd that is not a string, an
  // array at the top, an object left unclosed, and no text at all.
  for (std::string body : {std::string(R"({"args":{"password":"x"}})"), std::string(R"({"cmd":5})"),
                           std::string(R"(["unlock_vorevi_file"])"), std::string(R"({"cmd":"unlock_vorevi_file")"),
                           std::string("")}) {
    auto call = read_call_body(body);
    ASSERT_FALSE(call.has_value()) << body;
    EXPECT_EQ(call.error(), kMalformedCall);
    EXPECT_TRUE(all_zero(body));
  }
}

TEST(BridgeCall, TheBearerMustBeTheSecretExactly) {
  const std::string secret = "0123456789abcdef";
  EXPECT_TRUE(bearer_matches("Bearer 0123456789abcdef", secret));
  // Each value misses by one step: no header, no scheme, a lower-case scheme, a last letter in the
  // other case, one character too few, one too many, and an empty header. A comparison by prefix
  // or without regard to case would let one of them through.
  for (std::optional<std::string_view> given :
       {std::optional<std::string_view>(), std::optional<std::string_view>("0123456789abcdef"),
        std::optional<std::string_view>("bearer 0123456789abcdef"),
        std::optional<std::string_view>("Bearer 0123456789abcdeF"),
        std::optional<std::string_view>("Bearer 0123456789abcde"),
        std::optional<std::string_view>("Bearer 0123456789abcdef0"), std::optional<std::string_view>("")}) {
    EXPECT_FALSE(bearer_matches(given, secret)) << given.value_or("(none)");
  }
}

TEST(BridgeCall, AnAnswerIsItsResultOrErrorFramed) {
  // The json text goes into the frame as it stands, so a failed reply must already hold a quoted
  // JSON string. error_answer takes plain text instead and does the quoting and escaping itself.
  CommandReply ok{.ok = true, .json = R"({"a":[1,"é"]})", .lifted = {}};
  EXPECT_EQ(answer_text(ok), R"({"ok":true,"result":{"a":[1,"é"]}})");
  CommandReply failed{.ok = false, .json = R"("VOREVI_DECRYPTION_FAILED")", .lifted = {}};
  EXPECT_EQ(answer_text(failed), R"({"ok":false,"error":"VOREVI_DECRYPTION_FAILED"})");
  EXPECT_EQ(error_answer("say \"no\""), R"({"ok":false,"error":"say \"no\""})");
}

}  // namespace
}  // namespace nestkeep::shell
