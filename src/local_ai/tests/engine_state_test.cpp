// The engine's state after a cancellation, a server killed from outside or a
// crash during a request, and the idle unload the user chose.
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "engine_fixture.h"
#include "local_ai/ai_commands.h"
#include "local_ai/engine.h"

namespace nestkeep::local_ai {
namespace {
using namespace testing;

struct EngineState : Engine {
  CommandResult chat() { return ai_chat({AiChatMessage{Json{{"role", "user"}, {"content", "Hi"}}}}, {}, {}, *state); }
  CommandResult count() {
    return ai_count_prompt_tokens({AiChatMessage{Json{{"role", "user"}, {"content", "Hi"}}}}, {}, std::nullopt,
                                  std::nullopt, std::nullopt, *state);
  }
  pid_t last_server_pid() { return server_starts().back()["pid"].get<pid_t>(); }
};

TEST_F(EngineState, CancelStoresTheStoppedState) {
  install("");
  ASSERT_TRUE(start());
  const pid_t pid = last_server_pid();
  ASSERT_TRUE(ai_cancel_generation(*state));
  auto status = ai_get_status(*state);
  ASSERT_TRUE(status);
  EXPECT_EQ((*status)["phase"], "installed");
  EXPECT_EQ((*status)["engineRunning"], false);
  EXPECT_EQ((*status)["installedPackVersion"], "basic/3");
  EXPECT_FALSE(platform::process_exists(pid));
  // The next request starts the engine again and reports it ready.
  ASSERT_TRUE(chat());
  EXPECT_EQ((*ai_get_status(*state))["phase"], "ready");
}

TEST_F(EngineState, AServerKilledFromOutsideIsReapedAndNotReused) {
  install("");
  ASSERT_TRUE(start());
  const pid_t killed = last_server_pid();
  ASSERT_EQ(::kill(killed, SIGKILL), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  auto again = start();
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ((*again)["phase"], "ready");
  ASSERT_EQ(server_starts().size(), 2u);  // a new server, not the dead one
  EXPECT_NE(last_server_pid(), killed);
  EXPECT_FALSE(platform::process_exists(killed));  // reaped, no zombie left
  auto answer = chat();
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ((*answer)["content"], "Hello from the stand-in");
  // The same holds when the request itself finds the dead server.
  const pid_t second = last_server_pid();
  ASSERT_EQ(::kill(second, SIGKILL), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(chat());
  EXPECT_EQ(server_starts().size(), 3u);
  EXPECT_FALSE(platform::process_exists(second));
}

TEST_F(EngineState, AServerThatDiesDuringARequestIsReportedStopped) {
  struct Case {
    int lives_on_ms;
    std::string code;
  };
  // The connection goes first; the process ends a moment later (or not at all
  // within the settling time, when the server still runs).
  for (const Case& c : {Case{0, "AI_ENGINE_STOPPED"}, Case{150, "AI_ENGINE_STOPPED"},
                        Case{5000, "AI_ENGINE_UNAVAILABLE"}}) {
    install("--die-on-chat-ms " + std::to_string(c.lives_on_ms));
    ASSERT_TRUE(start());
    EXPECT_EQ(chat().error(), c.code) << c.lives_on_ms;
    EXPECT_EQ(state->in_flight.load(), 0u);
    ASSERT_TRUE(ai_stop_engine(*state));
  }
}

TEST_F(EngineState, RequestsKeepTheIdleUnloadTheUserChose) {
  install("");
  auto clock = std::chrono::steady_clock::now();
  state->now = [&] { return clock; };
  // Never unloaded: still running long after a request.
  ASSERT_TRUE(start("cpu", 0, std::nullopt, /*idle=*/0));
  const pid_t never = last_server_pid();
  ASSERT_TRUE(chat());
  ASSERT_TRUE(count());
  clock += std::chrono::hours(3);
  ASSERT_TRUE(ai_get_status(*state));
  EXPECT_TRUE(platform::process_exists(never));
  // 30 minutes: not at 11, at 31.
  ASSERT_TRUE(start("cpu", 0, std::nullopt, /*idle=*/30));
  const pid_t thirty = last_server_pid();
  ASSERT_EQ(thirty, never);  // same settings: reused with the new timeout
  ASSERT_TRUE(chat());
  clock += std::chrono::minutes(11);
  ASSERT_TRUE(ai_get_status(*state));
  EXPECT_TRUE(platform::process_exists(thirty));
  clock += std::chrono::minutes(20);
  ASSERT_TRUE(ai_get_status(*state));
  EXPECT_TRUE(wait_until([&] { return !platform::process_exists(thirty); }));
  // A request that starts the engine again uses the user's 30 minutes too.
  ASSERT_TRUE(count());
  const pid_t restarted = last_server_pid();
  ASSERT_NE(restarted, thirty);
  clock += std::chrono::minutes(11);
  ASSERT_TRUE(ai_get_status(*state));
  EXPECT_TRUE(platform::process_exists(restarted));
}

}  // namespace
}  // namespace nestkeep::local_ai
