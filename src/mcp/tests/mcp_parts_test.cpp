// The configuration record, the client registry and the log, without sockets.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "mcp/mcp_clients.h"
#include "mcp/mcp_log.h"
#include "mcp_test_support.h"
#include "platform/local_time.h"

namespace nestkeep::mcp {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Decoding must accept both an object and an array read by position, as the first two rows show.
// The extra member `x` in the first row is ignored. In the array the order is enabled, portMode,
// fixedPort, logging, logRetentionDays. Refusals are compared word for word, so a changed error
// text fails here.
TEST(McpConfigRecord, DecodingUsesTheBridgeTexts) {
  struct Case {
    const char* json;
    const char* error;  // empty: accepted
  };
  // Numbers are refused when they don't fit their type, neither wrapped nor rounded: 256 is one
  // past the largest u8, 70000 is above 65535, and 1.5 fails as a floating point value. The 256
  // row also carries logging `x`, yet the retention error is expected, since mode names are left
  // to check_mcp_config.
  const Case cases[] = {
      {R"({"enabled":true,"portMode":"fixed","fixedPort":47000,"logging":"metadata","logRetentionDays":7,"x":1})", ""},
      {R"([true,"automatic",0,"disabled",1])", ""},
      {R"({"portMode":"fixed","fixedPort":1,"logging":"x","logRetentionDays":1})", "missing field `enabled`"},
      {R"({"enabled":1,"portMode":"fixed","fixedPort":1,"logging":"x","logRetentionDays":1})",
       "invalid type: integer `1`, expected a boolean"},
      {R"({"enabled":true,"portMode":"fixed","fixedPort":70000,"logging":"x","logRetentionDays":1})",
       "invalid value: integer `70000`, expected u16"},
      {R"({"enabled":true,"portMode":"fixed","fixedPort":1.5,"logging":"x","logRetentionDays":1})",
       "invalid type: floating point `1.5`, expected u16"},
      {R"({"enabled":true,"portMode":"fixed","fixedPort":1,"logging":"x","logRetentionDays":256})",
       "invalid value: integer `256`, expected u8"},
  };
  for (const auto& c : cases) {
    auto decoded = decode_mcp_config(Json::parse(c.json));
    if (*c.error == '\0') {
      EXPECT_TRUE(decoded) << c.json;
    } else {
      // ASSERT and not EXPECT: error() may be read only when decoding failed, so the test has to
      // stop here otherwise.
      ASSERT_FALSE(decoded) << c.json;
      EXPECT_EQ(decoded.error(), c.error);
    }
  }
}

// Rows with two faults pin the order of the checks: `verbose` together with `Fixed` must report
// the port mode, so that check comes before the logging one. Port 80 is refused in fixed mode but
// accepted in automatic mode, and 1024 is accepted in fixed mode. Retention 0 and 8 are refused,
// while the helper's default of 7 passes in the other rows.
TEST(McpConfigRecord, ChecksInTheirOrder) {
  struct Case {
    McpConfig config;
    const char* error;
  };
  const Case cases[] = {
      {config(true, "metadata", "fixed", 80), "invalid_port"},
      {config(true, "metadata", "automatic", 80), ""},
      {config(true, "metadata", "fixed", 1024), ""},
      {config(true, "metadata", "Fixed", 5000), "invalid_port_mode"},
      {config(true, "verbose", "Fixed", 5000), "invalid_port_mode"},
      {config(true, "verbose", "fixed", 5000), "invalid_logging_mode"},
      {config(true, "metadata", "fixed", 5000, 0), "invalid_log_retention"},
      {config(true, "metadata", "fixed", 5000, 8), "invalid_log_retention"},
  };
  for (const auto& c : cases) {
    auto checked = check_mcp_config(c.config);
    // Success is mapped to an empty string, so one comparison covers accepted and refused rows.
    EXPECT_EQ(checked ? std::string() : checked.error(), c.error) << c.config.port_mode << c.config.fixed_port;
  }
}

// A restart is expected when nothing was stored, or when the enabled flag, the port mode or a
// fixed port changes. Logging and retention may change without one. In the last row the port goes
// from 5000 to 6000, but under automatic mode that number doesn't count.
TEST(McpConfigRecord, RestartOnlyForEnabledModeOrAFixedPort) {
  const McpConfig base = config(true, "metadata", "fixed", 5000, 3);
  struct Case {
    std::optional<McpConfig> stored;
    McpConfig next;
    bool restart;
  };
  const Case cases[] = {
      {std::nullopt, base, true},
      {base, config(false, "metadata", "fixed", 5000, 3), true},
      {base, config(true, "metadata", "automatic", 5000, 3), true},
      {base, config(true, "metadata", "fixed", 5001, 3), true},
      {base, config(true, "detailed", "fixed", 5000, 1), false},
      {config(true, "metadata", "automatic", 5000), config(true, "metadata", "automatic", 6000), false},
  };
  for (const auto& c : cases) EXPECT_EQ(mcp_restart_needed(c.stored, c.next), c.restart);
}

// Entries are keyed by name, a colon and version, so `a:b` with `c` and `a` with `b:c` both become
// `a:b:c` and share one entry with a count of 2.
TEST(McpClientRegistry, SharedIdsSaturationAndPruningAtTheEdge) {
  auto state = new_mcp_server_state();
  std::uint64_t now = 1'000'000;
  // The clock captures `now` by reference, so each later `now +=` moves the registry's time
  // without waiting.
  state->now_ms = [&] { return now; };
  record_mcp_client(*state, "a:b", "c");
  record_mcp_client(*state, "a", "b:c");
  ASSERT_EQ(state->clients.size(), 1u);
  EXPECT_EQ(state->clients["a:b:c"].request_count, 2u);
  record_mcp_client(*state, "other", "1");
  // An entry exactly 300,000 ms old is still listed. One millisecond more, added below, empties
  // the list.
  now += 300'000;
  Json kept = *build_mcp_server_status(*state);
  EXPECT_EQ(kept["activeClients"].size(), 2u);
  // The shared entry keeps the name and version of the first call; the second only raised the
  // count. Comparing the dump also fixes the order of the members.
  EXPECT_EQ(kept["activeClients"][0].dump(),
            R"({"id":"a:b:c","name":"a:b","version":"c","lastSeenAtMs":1000000,"requestCount":2})");
  now += 1;
  EXPECT_TRUE((*build_mcp_server_status(*state))["activeClients"].empty());

  // The count starts at the largest 64-bit value, where a plain increment would wrap to 0. It has
  // to stay at the maximum. An empty version still leaves the colon in the key, hence `x:`.
  state->clients["x:"] = McpClientEntry{"x:", "x", "", now, std::numeric_limits<std::uint64_t>::max()};
  record_mcp_client(*state, "x", "");
  EXPECT_EQ(state->clients["x:"].request_count, std::numeric_limits<std::uint64_t>::max());
  now += 10;
  record_mcp_client(*state, "y", "");
  EXPECT_EQ((*build_mcp_server_status(*state))["activeClients"][0]["id"], "y:") << "most recent first";
}

// The client name is cut from 100 to 80 characters, and 12,999 microseconds become 12 ms because
// the division drops the remainder.
TEST(McpLog, LineHasSortedMembersNullsAndCutNames) {
  McpLogRecord r{.event = "request_completed",
                 .connection_id = "connection-1",
                 .correlation_id = "request-1",
                 .method = "tools/list",
                 .client = std::string(100, 'c'),
                 .http_status = 200,
                 .technical_result = "success",
                 .duration = std::chrono::microseconds(12'999),
                 .detailed_only = false};
  auto line = mcp_log_line(r, std::chrono::system_clock::now());
  ASSERT_EQ(line.back(), '\n');
  auto json = nlohmann::json::parse(line);
  EXPECT_EQ(json["client"], std::string(80, 'c'));
  EXPECT_EQ(json["durationMs"], 12);
  std::vector<std::string> keys;
  // The full list of names is compared, so an added or lost member fails here. `detailed_only` is
  // not among them: it is part of the record but not of the written line.
  for (auto& [k, v] : json.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"client", "connectionId", "correlationId", "durationMs", "event", "httpStatus",
                                            "method", "technicalResult", "timestamp"}));
  auto bare = nlohmann::json::parse(mcp_log_line(McpLogRecord{.event = "server_stopped", .technical_result = "configuration_changed"},
                                                 std::chrono::system_clock::now()));
  EXPECT_TRUE(bare["client"].is_null() && bare["httpStatus"].is_null() && bare["durationMs"].is_null());
}

// The fraction takes 0, 3, 6 or 9 digits, the fewest of these that hold the value: 123 ms gives
// `.123`, 123,400 microseconds give `.123400`, and 5 ns need all nine. The zone is set for the
// whole process, and tzset() makes the C library read it again.
TEST(McpLog, TimestampsAreLocalRfc3339WithTheShortestFraction) {
  ::setenv("TZ", "Europe/Paris", 1);
  ::tzset();
  using std::chrono::system_clock;
  const auto base = system_clock::from_time_t(1'785'240'185);  // 2026-07-28T14:03:05+02:00
  EXPECT_EQ(platform::local_rfc3339(base), "2026-07-28T14:03:05+02:00");
  EXPECT_EQ(platform::local_rfc3339(base + std::chrono::milliseconds(123)), "2026-07-28T14:03:05.123+02:00");
  EXPECT_EQ(platform::local_rfc3339(base + std::chrono::microseconds(123'400)), "2026-07-28T14:03:05.123400+02:00");
  EXPECT_EQ(platform::local_rfc3339(base + std::chrono::nanoseconds(5)), "2026-07-28T14:03:05.000000005+02:00");
  // The date follows local time, not UTC. The second instant is 35,816 seconds after the first,
  // 9:56:56 past 14:03:05, which is 00:00:01 on the 29th in Paris but still the 28th in UTC.
  EXPECT_EQ(platform::local_date(base), "2026-07-28");
  // Just after local midnight belongs to the new day.
  EXPECT_EQ(platform::local_date(system_clock::from_time_t(1'785'276'001)), "2026-07-29");
  ::unsetenv("TZ");
  ::tzset();
}

// Three days of retention are 72 hours. One file lies a second past that edge and one five seconds
// inside it. The two 30-day-old files must survive because of their extension, which is matched
// with its case.
TEST(McpLog, SweepDeletesOnlyJsonlFilesOlderThanTheRetention) {
  DataFolder data;
  const fs::path folder = data.log_dir();
  const auto now = std::chrono::system_clock::now();
  // The file is written first and its times set afterwards, since writing would set the
  // modification time to the present again.
  auto age = [&](const char* name, std::chrono::seconds old) {
    write_text(folder / name, "{}\n");
    // Whole seconds only: dropping the fraction can make a file look up to a second older than
    // asked, which the five-second margin of `young.jsonl` absorbs.
    const auto when = std::chrono::system_clock::to_time_t(now - old);
    struct timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, (folder / name).c_str(), times, 0);
  };
  age("old.jsonl", std::chrono::hours(72) + std::chrono::seconds(1));
  age("young.jsonl", std::chrono::hours(72) - std::chrono::seconds(5));
  age("notes.txt", std::chrono::hours(24 * 30));
  age("upper.JSONL", std::chrono::hours(24 * 30));
  // The same `now` that dated the files is passed in, so time spent in the test doesn't shift the
  // edge.
  sweep_mcp_logs(folder.string(), 3, now);
  EXPECT_FALSE(fs::exists(folder / "old.jsonl"));
  EXPECT_TRUE(fs::exists(folder / "young.jsonl"));
  EXPECT_TRUE(fs::exists(folder / "notes.txt"));
  EXPECT_TRUE(fs::exists(folder / "upper.JSONL"));
}

}  // namespace
}  // namespace nestkeep::mcp
