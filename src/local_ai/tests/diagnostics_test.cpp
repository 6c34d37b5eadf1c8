// Diagnostic events, the local-AI log files and the diagnostic report.
#include <gtest/gtest.h>

#include "local_ai/ai_commands.h"
#include "local_ai/diagnostic_log.h"
#include "local_ai/diagnostics.h"
#include "pack_test_support.h"

namespace nestkeep::local_ai {
namespace {
using namespace testing;

// Drops the text of each line up to its first space, which in the log files is the timestamp. A
// last line without a newline comes back with one.
std::string strip_timestamps(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // With no space in the line, find gives npos and npos + 1 wraps to 0, so the line is kept
    // whole.
    out += line.substr(std::min(line.size(), line.find(' ') + 1)) + "\n";
    start = end + 1;
  }
  return out;
}

TEST(DiagnosticEvent, AcceptedEventsBecomeCleanLines) {
  DataFolder data;
  auto state = new_ai_state();
  ASSERT_TRUE(ai_set_diagnostic_logging_enabled(true, *state));
  // 86400000 and 1000000 are the largest duration and attempt accepted; one more of either is
  // refused in the next test. The null phase counts as absent and gives no field in the line.
  for (const Json& e : {Json{{"event", "request-started"}, {"phase", "request"}, {"outcome", "started"}},
                        Json{{"event", "phase-finished"}, {"argumentField", "$.items[].name"}, {"phase", nullptr},
                             {"orchestratorDecision", "capability.structuredOutput:on"}, {"durationMs", 86400000},
                             {"attempt", 1000000}, {"identityVerified", true}}}) {
    ASSERT_TRUE(ai_log_diagnostic(AiDiagnosticEvent{e}, *state));
  }
  // The fields come out in the logger's own order: duration_ms precedes argument_field although
  // the event gives it later. Characters outside the log's set become underscores, so
  // $.items[].name turns into _.items__.name, with the dots kept.
  EXPECT_EQ(strip_timestamps(read_file(data.root() + "/logs/local-ai.log")),
            "[app] event=diagnostics-enabled\n"
            "[app] event=request-started phase=request outcome=started\n"
            "[app] event=phase-finished duration_ms=86400000 attempt=1000000 argument_field=_.items__.name "
            "identity_verified=true orchestrator_decision=capability.structuredOutput_on\n");
}

TEST(DiagnosticEvent, BrokenRulesRefuseTheWholeEvent) {
  // Each entry has the right shape but one unacceptable value, such as a number one above its
  // limit, a trailing space or a text of 101 characters.
  const std::vector<Json> invalid = {
      {{"event", "Request-Started"}},
      {{"event", "request-started "}},
      {{"event", "engine-stopping"}},
      {{"event", "request-started"}, {"durationMs", 86400001}},
      {{"event", "request-started"}, {"attempt", 1000001}},
      {{"event", "request-started"}, {"toolName", std::string(101, 'a')}},
      {{"event", "request-started"}, {"toolName", "get-portfolio-summary"}},
      {{"event", "request-started"}, {"argumentField", "$['a']"}},
      {{"event", "request-started"}, {"orchestratorDecision", "d\u00e9cision"}},
      {{"event", "request-started"}, {"errorCode", "RESULT_TOO_LARGE"}},
      {{"event", "request-started"}, {"finishReason", "tool-calls"}},
  };
  for (const auto& e : invalid) EXPECT_EQ(sanitize_diagnostic_event(e).error(), "AI_DIAGNOSTIC_EVENT_INVALID") << e.dump();
  // These fail on shape instead: an attempt of 2^32, which 32 bits cannot hold, a number for a
  // text, an unknown key, a missing event and a fractional duration. Their error must differ from
  // the code above.
  for (const Json& e : {Json{{"event", "request-started"}, {"attempt", 4294967296ull}},
                        Json{{"event", "request-started"}, {"phase", 3}}, Json{{"event", "request-started"}, {"x", 1}},
                        Json{{"phase", "request"}}, Json{{"event", "request-started"}, {"durationMs", 1.5}}}) {
    auto r = sanitize_diagnostic_event(e);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error(), "AI_DIAGNOSTIC_EVENT_INVALID") << e.dump();
  }
  EXPECT_TRUE(sanitize_diagnostic_event({{"event", "request-started"}, {"toolName", std::string(100, 'a')}}));
  EXPECT_TRUE(sanitize_diagnostic_event({{"event", "request-started"}, {"argumentField", "$.items[0].amount"}}));
}

TEST(DiagnosticLog, OffWritesNothingAndRotationKeepsTheLimit) {
  DataFolder data;
  auto state = new_ai_state();
  // A new state has logging off: a valid event is still reported as success, but not even the logs
  // folder is created.
  ASSERT_TRUE(ai_log_diagnostic(AiDiagnosticEvent{Json{{"event", "request-started"}}}, *state));
  state->diagnostics->server_line("stdout", 3);
  EXPECT_FALSE(fs::exists(data.root() + "/logs"));
  EXPECT_EQ(ai_log_diagnostic(AiDiagnosticEvent{Json{{"event", "x"}}}, *state).error(), "AI_DIAGNOSTIC_EVENT_INVALID");

  ASSERT_TRUE(state->diagnostics->set_enabled(true));
  EXPECT_FALSE(state->diagnostics->set_enabled(true));
  state->diagnostics->server_line("stdout", 3);
  EXPECT_EQ(strip_timestamps(read_file(data.root() + "/logs/llama-server.log")), "[stdout] line_bytes=3\n");

  // Rotation at 5,242,880 bytes: a file that would grow beyond it moves to .1.
  DiagnosticLogFile file;
  file.path = data.path + "/t/x.log";
  // 5,242,800 + 100 = 5,242,900 bytes would pass the limit, so the append first shifts the files:
  // x.1 becomes x.2, x.log becomes x.1, and the old x.2 with its "two" is lost. The new x.log then
  // holds just the new line.
  write_file(file.path, std::string(5'242'800, 'a'));
  write_file(data.path + "/t/x.1.log", "one");
  write_file(data.path + "/t/x.2.log", "two");
  // The 30 bytes besides the message are 24 for the time, one space, three for [a], one more space
  // and the newline.
  const std::string message(100 - 30, 'm');  // "<24-byte time> [a] " + message + "\n" = 100 bytes
  append_diagnostic_log(file, "a", message);
  EXPECT_EQ(fs::file_size(data.path + "/t/x.1.log"), 5'242'800u);
  EXPECT_EQ(read_file(data.path + "/t/x.2.log"), "one");
  EXPECT_EQ(fs::file_size(file.path), 100u);
  write_file(file.path, std::string(5'242'800, 'a'));
  append_diagnostic_log(file, "a", std::string(80 - 30, 'm'));  // exactly 5,242,880: no rotation
  EXPECT_EQ(fs::file_size(file.path), 5'242'880u);

  // A rotation that fails drops the line instead of growing the file.
  fs::remove_all(data.path + "/t/x.2.log");
  // A folder that is not empty cannot be replaced by renaming a file onto it, so x.1 cannot move
  // to x.2. The log is already at the limit from the step before, which makes this append need a
  // rotation.
  fs::create_directories(data.path + "/t/x.2.log/blocker");
  append_diagnostic_log(file, "a", "more");
  EXPECT_EQ(fs::file_size(file.path), 5'242'880u);

  EXPECT_EQ(clean_log_text("C:\\Users\\x"), "C__Users_x");
  EXPECT_EQ(clean_log_text(std::string(200, 'v')).size(), 96u);
}

TEST(DiagnosticLog, ReportReadsRedactSensitiveLines) {
  EXPECT_EQ(redact_sensitive_log_line("x Authorization: Bearer abc"), "[redacted sensitive log line]");
  EXPECT_EQ(redact_sensitive_log_line("API_KEY=1"), "[redacted sensitive log line]");
  EXPECT_EQ(redact_sensitive_log_line("see https://x"), "[redacted sensitive log line]");
  EXPECT_EQ(redact_sensitive_log_line("event=ok"), "event=ok");
}

TEST(DiagnosticReport, RedactsAndAddsTheLogs) {
  DataFolder data;
  auto state = new_ai_state();
  const std::string path = data.path + "/report.json";
  // Redaction goes by key as well as by value. totalTokens with 1200 stays, but contextTokens goes
  // although it is a plain number. modelPath goes while pathway stays, so containing the letters
  // of path is not enough.
  Json report = {{"schemaVersion", "1.0"},
                 {"messages", {{{"text", "see C:\\Users\\me\\secret.txt"}, {"dataBase64", "AAAA"}}}},
                 {"totalTokens", 1200},
                 {"contextTokens", 32768},
                 {"promptTokens", -1},
                 {"accessToken", "abc"},
                 {"modelPath", "/models/x"},
                 {"pathway", "kept"},
                 {"header", "Authorization: Bearer s3cr3t"}};
  ASSERT_TRUE(write_diagnostic_report(*state, path, report));
  const std::string text = read_file(path);
  const Json written = Json::parse(text);
  EXPECT_EQ(written["messages"][0]["text"], "[redacted]");
  EXPECT_EQ(written["messages"][0]["dataBase64"], "AAAA");
  EXPECT_EQ(written["totalTokens"], 1200);
  EXPECT_EQ(written["contextTokens"], "[redacted]");
  EXPECT_EQ(written["promptTokens"], "[redacted]");
  EXPECT_EQ(written["accessToken"], "[redacted]");
  EXPECT_EQ(written["modelPath"], "[redacted]");
  EXPECT_EQ(written["pathway"], "kept");
  // Nothing was logged in this data folder, so both logs are present as null instead of being left
  // out.
  EXPECT_EQ(written["logs"], (Json{{"llamaServer", nullptr}, {"localAi", nullptr}}));
  EXPECT_EQ(text.back(), '}');
  EXPECT_EQ(text.find("s3cr3t"), std::string::npos);
  EXPECT_LT(text.find("\"accessToken\""), text.find("\"contextTokens\""));  // keys in byte order
  EXPECT_FALSE(fs::exists(path + ".nestkeep-localai.tmp"));

  // The path must be absolute and end in lower-case .json after a non-empty name. The last of
  // these calls has a good path and fails on the report, whose root must be an object.
  EXPECT_EQ(write_diagnostic_report(*state, "diag.json", report).error(), "AI_DIAGNOSTIC_REPORT_PATH_INVALID");
  EXPECT_EQ(write_diagnostic_report(*state, data.path + "/diag.JSON", report).error(), "AI_DIAGNOSTIC_REPORT_PATH_INVALID");
  EXPECT_EQ(write_diagnostic_report(*state, data.path + "/.json", report).error(), "AI_DIAGNOSTIC_REPORT_PATH_INVALID");
  EXPECT_EQ(write_diagnostic_report(*state, path, Json::array()).error(), "AI_DIAGNOSTIC_REPORT_INVALID");
}

TEST(DiagnosticReport, RedactsAbsolutePosixPaths) {
  struct Case {
    std::string text;
    bool redacted;
  };
  // A path counts when it starts the text or follows a space, quote or bracket, and has more than
  // one part. A slash between letters or digits, one alone between spaces, and the single part /v1
  // are left as they are.
  const std::vector<Case> cases = {
      {"/home/alice/Documents/wealth.nestkeep", true},
      {"could not open /home/alice/Documents/wealth.nestkeep", true},
      {"file=\"/tmp/nk/report.json\"", true},
      {"(see /var/lib/x)", true},
      {"opened '/media/usb/wealth.nestkeep'", true},
      {"income and/or expenses", false},
      {"12/05/2026 and 3/4 of the shares", false},
      {"a ratio of 1 / 2", false},
      {"the root / alone", false},
      {"/v1", false},
  };
  DataFolder data;
  auto state = new_ai_state();
  const std::string path = data.path + "/report.json";
  for (const auto& c : cases) {
    EXPECT_EQ(redact_sensitive_log_line(c.text) != c.text, c.redacted) << c.text;
    ASSERT_TRUE(write_diagnostic_report(*state, path, Json{{"messages", {{{"text", c.text}}}}}));
    const Json written = Json::parse(read_file(path));
    EXPECT_EQ(written["messages"][0]["text"], c.redacted ? Json("[redacted]") : Json(c.text)) << c.text;
  }
}

TEST(DiagnosticReport, HoldsNoSecretOfAStartedEngineOrTheService) {
  DataFolder data;
  auto state = new_ai_state();
  ASSERT_TRUE(ai_set_diagnostic_logging_enabled(true, *state));
  const std::string key = "SECRETKEYSECRETKEYSECRETKEYSECRETKEYSECRET=";
  // The key is planted in three kinds of places: a logged event, a raw line in the server log and
  // two fields of the report itself.
  state->diagnostics->event("engine-loading", {{"k", "Bearer " + key}});
  write_file(data.root() + "/logs/llama-server.log", "t [stdout] Authorization: Bearer " + key + "\nt [stdout] line_bytes=4\n");
  const std::string path = data.path + "/r.json";
  ASSERT_TRUE(write_diagnostic_report(*state, path, Json{{"note", "api_key=" + key}, {"bearer", "Bearer " + key}}));
  const std::string text = read_file(path);
  EXPECT_EQ(text.find(key), std::string::npos);
  EXPECT_EQ(text.find(state->service.client_key), std::string::npos);
  // The harmless line beside the redacted one survives. This also proves that the server log was
  // read, without which the missing key would say little.
  EXPECT_NE(text.find("line_bytes=4"), std::string::npos);
}

}  // namespace
}  // namespace nestkeep::local_ai
