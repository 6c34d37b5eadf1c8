// The GPU-layer calibration against the stand-in inference server scripted to
// run out of graphics memory above a given layer count: the search, the
// verification request, cancellation, time-outs, the restore of the engine
// and its settings, and the classification of single runs.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "engine_fixture.h"
#include "local_ai/calibration.h"

namespace nestkeep::local_ai {
namespace {
using namespace testing;

// Extra pack files as path and content. Tests that need a runtime profile copy this map and add
// the file to the copy.
const std::map<std::string, std::string> kGpuPack = {{"runtime/libggml-vulkan.so", "v"},
                                                     {"runtime/libggml-cpu.so", "c"}};

struct Calibration : Engine {
  void SetUp() override {
    Engine::SetUp();
    // Written into whatever state points to at this moment, so a test that replaces state has to
    // call SetUp again to get the short waits.
    state->timings.readiness_interval = std::chrono::milliseconds(20);
    // 25 polls 20 ms apart give a server about half a second to become ready.
    state->timings.readiness_polls = 25;
    state->timings.evidence_wait = std::chrono::milliseconds(2);
  }
  CommandResult calibrate(std::optional<std::string> backend = std::nullopt, const std::string& key = "basic-3") {
    return local_ai_calibrate_gpu_layers(backend, key, *state);
  }
  // The calibration's servers (not the probes, not the engine), in start order.
  std::vector<Json> calibration_runs() {
    std::vector<Json> out;
    for (auto& r : server_starts()) {
      // A test server names its log options before its device; the engine after.
      const auto args = r["argv"].get<std::vector<std::string>>();
      const auto colors = std::find(args.begin(), args.end(), "--log-colors");
      const auto device = std::find(args.begin(), args.end(), "--device");
      // A missing option leaves its iterator at the end, so both must be found before their
      // positions say anything about the order.
      if (colors != args.end() && device != args.end() && colors < device) out.push_back(r);
    }
    return out;
  }
  static std::string arg(const Json& run, const std::string& name) {
    const auto args = run["argv"].get<std::vector<std::string>>();
    auto it = std::find(args.begin(), args.end(), name);
    // An absent option and an option without a following value both give the empty string.
    return it == args.end() || it + 1 == args.end() ? std::string() : *(it + 1);
  }
  std::vector<Json> chat_requests() {
    std::vector<Json> out;
    for (auto& r : read_records(records)) {
      // Records of server starts carry no such request line; the empty default lets them be
      // skipped.
      if (r.value("request", "") == "POST /v1/chat/completions") out.push_back(r);
    }
    return out;
  }
  Json status() { return *local_ai_get_gpu_calibration_status(*state); }
};

TEST_F(Calibration, SearchFindsExactlyTheLargestCountThatFits) {
  // N = 0: nothing fits; 33 is the stand-in model's layer count; 999 asks for everything.
  for (const int n : {0, 1, 2, 17, 33, 500, 998}) {
    // The records would otherwise add up over the rounds and spoil the counts of runs and requests
    // below.
    fs::remove(records);
    install("--devices Vulkan0 --oom-delay-ms 0 --scenario oom-above:" + std::to_string(n), kGpuPack);
    auto r = calibrate();
    const auto runs = calibration_runs();
    if (n == 0) {
      EXPECT_EQ(r.error(), "AI_GPU_CALIBRATION_UNAVAILABLE");
      EXPECT_EQ(status(), (Json{{"phase", "error"}, {"progress", 0.0}, {"currentGpuLayers", nullptr},
                                {"resultGpuLayers", nullptr}, {"errorCode", "AI_GPU_CALIBRATION_UNAVAILABLE"},
                                {"running", false}}));
      // When no count fits there is nothing to verify, so no request may have been sent.
      EXPECT_TRUE(chat_requests().empty());
      continue;
    }
    ASSERT_TRUE(r) << n << ": " << r.error();
    EXPECT_EQ(*r, (Json{{"phase", "completed"}, {"progress", 1.0}, {"currentGpuLayers", n}, {"resultGpuLayers", n},
                        {"errorCode", nullptr}, {"running", false}}))
        << n;
    // 999 first, the binary search, then the verification at N, on the probed device.
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(arg(runs.front(), "--n-gpu-layers"), "999");
    EXPECT_EQ(arg(runs.back(), "--n-gpu-layers"), std::to_string(n));
    EXPECT_EQ(arg(runs.back(), "--device"), "Vulkan0");
    // At most 12: one run at 999, up to ten halvings of 1 to 998 (2^10 = 1024), and the
    // verification run.
    EXPECT_LE(runs.size(), 12u) << n;
    // Search runs are judged by their startup alone; the single request belongs to the
    // verification.
    EXPECT_EQ(chat_requests().size(), 1u) << n;
    EXPECT_TRUE(state->registry.children.empty());
  }
}

TEST_F(Calibration, AModelThatFitsNeedsOneRunAndTheVerificationSendsOneMinimalRequest) {
  install("--devices Vulkan0", kGpuPack);
  // Switched on before the calibration, since the log file is searched for its events afterwards.
  state->diagnostics->set_enabled(true);
  auto r = calibrate();
  ASSERT_TRUE(r) << r.error();
  // The result is the count asked for, not the model's own: 999 fits, while the log reports the 33
  // layers observed.
  EXPECT_EQ((*r)["resultGpuLayers"], 999);
  const auto runs = calibration_runs();
  // One search run at 999 and one verification run at the same count.
  ASSERT_EQ(runs.size(), 2u);
  for (const auto& run : runs) {
    EXPECT_TRUE(run["apiKeyFromEnv"]);
    EXPECT_EQ(arg(run, "--api-key"), "");  // the key never appears on a command line
    EXPECT_EQ(arg(run, "--ctx-size"), "32768");
    EXPECT_EQ(arg(run, "--log-verbosity"), "4");
  }
  const auto chats = chat_requests();
  ASSERT_EQ(chats.size(), 1u);
  EXPECT_TRUE(chats[0]["authorised"]);
  EXPECT_EQ(chats[0]["body"], (Json{{"messages", {{{"role", "user"}, {"content", "Reply with OK."}}}},
                                    {"max_tokens", 1},
                                    {"temperature", 0},
                                    {"stream", false}}));
  const std::string log = read_file(data.root() + "/logs/local-ai.log");
  EXPECT_NE(log.find("event=gpu-calibration-started model=basic version=3 maximum_gpu_layers=999"), std::string::npos);
  EXPECT_NE(log.find("event=gpu-calibration-candidate model=basic version=3 gpu_layers=999 phase=startup outcome=stable"),
            std::string::npos);
  EXPECT_NE(log.find("phase=inference outcome=stable reason=stable"), std::string::npos);
  // Two servers started, yet one attempt is expected here: the verification is not counted as a
  // search attempt.
  EXPECT_NE(log.find("outcome=succeeded gpu_layers=999 observed_gpu_layers=33 attempts=1"), std::string::npos) << log;
}

TEST_F(Calibration, CancelStopsTheRunningServerAndRestoresTheSettingsWithoutRestartingTheEngine) {
  // The engine runs on the processor before the calibration.
  install("--devices Vulkan0", kGpuPack);
  ASSERT_TRUE(start());
  // Read before the loop deletes the records, which hold the engine's process id.
  const auto engine_pid = server_starts().at(0)["pid"].get<pid_t>();
  // Cancelled while the test server loads, and while the verification request is answered.
  for (const std::string scenario : {"--scenario hang", "--answer-delay-ms 20000"}) {
    fs::remove(records);
    // Replaces the server program in the installed pack, so the calibration's next start picks up
    // the new scenario while the engine started earlier belongs to the old one.
    write_file(data.root() + "/models/basic-3/runtime/llama-server", script("--devices Vulkan0 " + scenario));
    // 2000 polls of 20 ms make 40 s, so the readiness time-out cannot end the hanging server
    // before the cancel does.
    state->timings.readiness_polls = 2000;
    // calibrate blocks until it ends, so it runs on a second thread while this one watches and
    // cancels. If an assertion leaves the test early, the future's destructor still waits for that
    // thread.
    auto running = std::async(std::launch::async, [&] { return calibrate(); });
    ASSERT_TRUE(wait_until([&] {
      // Each scenario waits for its own moment: the hanging one for a recorded test server, the
      // slow answer for a received request. Cancelling earlier would miss the stage under test.
      return status()["running"] == true && (scenario.find("hang") == std::string::npos || !calibration_runs().empty()) &&
             (scenario.find("answer") == std::string::npos || !chat_requests().empty());
    }, 10000)) << scenario;
    // Another command changes the GPU-layer setting meanwhile; the restore puts the captured one back.
    {
      std::lock_guard guard(state->settings_lock);
      state->layer_setting = LayerConfig{"custom", 7};
    }
    // The refused second call must also leave the first one running, which the live server process
    // checked next confirms.
    EXPECT_EQ(calibrate().error(), "AI_GPU_CALIBRATION_BUSY");
    const auto test_pid = calibration_runs().back()["pid"].get<pid_t>();
    EXPECT_TRUE(platform::process_exists(test_pid));
    ASSERT_TRUE(local_ai_cancel_gpu_calibration(*state));
    // Well before the 20 s answer that an ignored cancel would wait for.
    ASSERT_EQ(running.wait_for(std::chrono::seconds(12)), std::future_status::ready) << scenario;
    // get() ends the wait for the other thread's result, so the settings below can be read without
    // their lock.
    EXPECT_EQ(running.get().error(), "AI_GPU_CALIBRATION_CANCELLED");
    EXPECT_FALSE(platform::process_exists(test_pid));
    // In the first round the calibration stopped this engine; in the second it is still gone, as
    // no engine was started in between.
    EXPECT_FALSE(platform::process_exists(engine_pid));
    EXPECT_EQ(status(), (Json{{"phase", "cancelled"}, {"progress", 0.0}, {"currentGpuLayers", nullptr},
                              {"resultGpuLayers", nullptr}, {"errorCode", nullptr}, {"running", false}}));
    {
      std::lock_guard guard(state->engine_lock);
      EXPECT_FALSE(state->engine) << "a cancelled calibration starts no engine";
    }
    // Back to the values captured at the start, not the custom 7 written during the run.
    EXPECT_EQ(state->layer_setting.mode, "cpu");
    EXPECT_EQ(state->layer_setting.layers, 0u);
    EXPECT_EQ(selected_model_key(*state), "basic-3");
    // "installed" and not "ready": the pack is still there, but no engine serves it.
    EXPECT_EQ((*ai_get_status(*state))["phase"], "installed");
    EXPECT_TRUE(state->registry.children.empty());
  }
}

TEST_F(Calibration, AFinishedCalibrationRestartsTheEngineItStoppedWithItsIdleTime) {
  install("--devices Vulkan0 --oom-delay-ms 0 --scenario oom-above:20", kGpuPack);
  ASSERT_TRUE(start("cpu", 0, std::nullopt, /*idle=*/15));
  // Kept to show that the engine afterwards is a new process, not the old one left running.
  const auto before = server_starts().at(0)["pid"].get<pid_t>();
  auto r = calibrate();
  ASSERT_TRUE(r) << r.error();
  // The calibration finds 20, yet the restarted engine below keeps 0 layers: the result is
  // reported, not applied.
  EXPECT_EQ((*r)["resultGpuLayers"], 20);
  EXPECT_FALSE(platform::process_exists(before));
  {
    std::lock_guard guard(state->engine_lock);
    ASSERT_TRUE(state->engine);
    EXPECT_EQ(state->engine->idle_timeout, std::chrono::minutes(15));
    EXPECT_EQ(state->engine->configured_layers, 0u);  // started again with the settings it had
  }
  EXPECT_EQ((*ai_get_status(*state))["phase"], "ready");
  // Without an engine before, none after: the status is reset.
  stop_all_engines_on_exit(*state);
  // The old engine is stopped through the old state first; after this line the test can no longer
  // reach it.
  state = new_ai_state();
  SetUp();
  install("--devices Vulkan0", kGpuPack);
  // Selects the pack without starting it, so the calibration has no engine to bring back.
  ASSERT_TRUE(local_ai_select_model("basic-3", *state));
  ASSERT_TRUE(calibrate());
  std::lock_guard guard(state->engine_lock);
  EXPECT_FALSE(state->engine);
}

TEST_F(Calibration, AHangingServerIsStoppedAfterTheReadinessTimeOut) {
  install("--devices Vulkan0 --scenario hang", kGpuPack);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(calibrate().error(), "AI_GPU_CALIBRATION_TIMEOUT");
  // 25 polls of 20 ms: giving up before 500 ms would mean the polls were cut short.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 25 * std::chrono::milliseconds(20));
  const auto runs = calibration_runs();
  // A time-out ends the search at once. It says nothing about memory, so no smaller count is
  // tried.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FALSE(platform::process_exists(runs[0]["pid"].get<pid_t>()));
  EXPECT_EQ(status()["errorCode"], "AI_GPU_CALIBRATION_TIMEOUT");
  EXPECT_TRUE(state->registry.children.empty());
  // A verification request that never comes back ends with the request's own time-out.
  install("--devices Vulkan0 --answer-delay-ms 5000", kGpuPack);
  // Far below the 5000 ms answer delay, so the request gives up first. The server was ready by
  // then, hence the HTTP code and not the time-out code.
  state->timings.test_request_timeout = std::chrono::milliseconds(300);
  EXPECT_EQ(calibrate().error(), "AI_GPU_CALIBRATION_HTTP_FAILED");
  EXPECT_TRUE(state->registry.children.empty());
}

TEST_F(Calibration, InconclusiveRunsGiveTheirCodes) {
  // One round: the server's options, the backend asked for, the expected error and the number of
  // servers started. 0 means refused before any start, 1 a failure in the first search run, and 2
  // a good search run at 999 followed by a failed verification.
  struct Case {
    std::string options;
    std::optional<std::string> backend;
    std::string code;
    std::size_t runs;
  };
  const std::vector<Case> cases = {
      {"--devices Vulkan0 --scenario crash", std::nullopt, "AI_GPU_CALIBRATION_START_FAILED", 1},
      {"--devices Vulkan0 --log-device Vulkan1", std::nullopt, "AI_GPU_CALIBRATION_EVIDENCE_MISSING", 1},
      {"--devices Vulkan0 --reply-status 200 --reply-body '{\"choices\":[]}'", std::nullopt,
       "AI_GPU_CALIBRATION_RESPONSE_INVALID", 2},
      {"--devices Vulkan0 --reply-status 500 --reply-body {}", std::nullopt, "AI_GPU_CALIBRATION_HTTP_FAILED", 2},
      {"--devices Vulkan0 --reply-status 200 --reply-body not-json", std::nullopt,
       "AI_GPU_CALIBRATION_RESPONSE_INVALID", 2},
      // No CUDA device, and the processor is never calibrated: nothing runs.
      {"--devices Vulkan0", "cuda", "AI_GPU_CALIBRATION_UNAVAILABLE", 0},
      {"--devices Vulkan0", "cpu", "AI_GPU_CALIBRATION_UNAVAILABLE", 0},
      {"--devices ''", "auto", "AI_GPU_CALIBRATION_UNAVAILABLE", 0},
  };
  for (const auto& c : cases) {
    fs::remove(records);
    // Installs over the same pack each round, so a case differs from the one before in its options
    // alone.
    install(c.options, kGpuPack);
    EXPECT_EQ(calibrate(c.backend).error(), c.code) << c.options;
    EXPECT_EQ(calibration_runs().size(), c.runs) << c.options;
    EXPECT_EQ(status()["phase"], "error");
    EXPECT_TRUE(state->registry.children.empty()) << c.options;
  }
  // This key was never installed, so the pack lookup fails before any device or server matters.
  EXPECT_EQ(calibrate(std::nullopt, "basic-9").error(), "AI_PACK_MISSING");
}

TEST_F(Calibration, RunsUseTheRuntimeProfileOfTheCalibratedPack) {
  const std::string profile =
      R"({"schemaVersion":"1.0.0","cacheTypeK":"q8_0","cacheTypeV":"f16","batchSize":512,"microbatchSize":256})";
  install("--devices Vulkan0", kGpuPack);  // selected, without a profile
  // Another pack is selected on purpose: its missing profile would show in the arguments if the
  // runs took their settings from the selection.
  ASSERT_TRUE(local_ai_select_model("basic-3", *state));
  auto with_profile = kGpuPack;
  with_profile["integration/runtime-config.json"] = profile;
  install("--devices Vulkan0", with_profile, "medium-2");
  auto r = calibrate(std::nullopt, "medium-2");
  ASSERT_TRUE(r) << r.error();
  for (const auto& run : calibration_runs()) {
    EXPECT_EQ(arg(run, "--cache-type-k"), "q8_0");
    EXPECT_EQ(arg(run, "--ubatch-size"), "256");
    // The model path names the pack folder, which proves that the model as well as the profile
    // comes from medium-2.
    EXPECT_NE(arg(run, "--model").find("/medium-2/"), std::string::npos);
  }
  // Calibrating a pack must not select it.
  EXPECT_EQ(selected_model_key(*state), "basic-3");
}

TEST_F(Calibration, AFailedEngineRestartFailsACalibrationThatFoundAValue) {
  const std::string profile =
      R"({"schemaVersion":"1.0.0","cacheTypeK":"q8_0","cacheTypeV":"f16","batchSize":512,"microbatchSize":256})";
  auto with_profile = kGpuPack;
  with_profile["integration/runtime-config.json"] = profile;
  install("--devices Vulkan0", with_profile);
  install("--devices Vulkan0", with_profile, "medium-2");
  ASSERT_TRUE(start());
  // The running engine's pack is damaged meanwhile: its restart fails, the calibrated pack is untouched.
  write_file(data.root() + "/models/basic-3/integration/runtime-config.json", profile + " ");
  EXPECT_EQ(calibrate(std::nullopt, "medium-2").error(), "AI_PACK_FILE_INVALID");
  EXPECT_EQ(status()["phase"], "error");
  EXPECT_EQ(status()["errorCode"], "AI_PACK_FILE_INVALID");
  // Both the search run and the verification took place, so the error comes from the restart after
  // a value had been found.
  EXPECT_EQ(calibration_runs().size(), 2u);
}

// Tests the search on its own, with a function in place of server runs, so the exact order of
// tried counts can be checked.
TEST(CalibrationSearch, BinarySearchOverTheRunsOutcomes) {
  // A scripted machine: counts up to `fits` are stable, above reduce.
  const auto machine = [](std::uint32_t fits, std::vector<std::uint32_t>& tried) {
    // fits is copied because the parameter is gone once machine returns; tried refers to the
    // caller's vector, which must outlive the function.
    return [fits, &tried](std::uint32_t n) -> std::expected<CalibrationAttemptResult, std::string> {
      tried.push_back(n);
      CalibrationAttemptResult r;
      r.outcome = n <= fits ? CalibrationOutcome::Stable : CalibrationOutcome::ReduceGpuLayers;
      r.reason = n <= fits ? CalibrationReason::Stable : CalibrationReason::GpuMemoryPressure;
      return r;
    };
  };
  std::vector<std::uint32_t> tried;
  auto found = search_gpu_layers(999, machine(600, tried));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->kind, GpuLayerSearchResult::Kind::Found);
  EXPECT_EQ(found->layers, 600u);
  ASSERT_GE(tried.size(), 3u);
  EXPECT_EQ(tried[1], 499u);  // the first mid of 1..998
  // 499 fits under 600, so the range becomes 500 to 998 and its middle is 1498 / 2 = 749.
  EXPECT_EQ(tried[2], 749u);
  // The scripted machine appends to tried, so it is emptied before each further search.
  tried.clear();
  EXPECT_EQ(search_gpu_layers(999, machine(0, tried))->kind, GpuLayerSearchResult::Kind::Unavailable);
  tried.clear();
  EXPECT_EQ(search_gpu_layers(1, machine(0, tried))->kind, GpuLayerSearchResult::Kind::Unavailable);
  // With a maximum of 1 there is no smaller count left after the first failure, so one try settles
  // it.
  EXPECT_EQ(tried, (std::vector<std::uint32_t>{1}));
  tried.clear();
  auto again = search_gpu_layers(39, machine(39, tried));
  EXPECT_EQ(again->layers, 39u);
  // The maximum is tried first, and when it fits nothing else is run.
  EXPECT_EQ(tried, (std::vector<std::uint32_t>{39}));
  // Runs out of memory at 999 and times out at every lower count, so the search meets an unclear
  // result at its first middle value.
  const auto inconclusive = [](std::uint32_t n) -> std::expected<CalibrationAttemptResult, std::string> {
    CalibrationAttemptResult r;
    r.outcome = n == 999 ? CalibrationOutcome::ReduceGpuLayers : CalibrationOutcome::Inconclusive;
    r.reason = n == 999 ? CalibrationReason::GpuMemoryPressure : CalibrationReason::ReadinessTimeout;
    return r;
  };
  auto stopped = search_gpu_layers(999, inconclusive);
  // An unclear run must stop the search with its reason. Treating it as too many layers would
  // report a count that is too low.
  EXPECT_EQ(stopped->kind, GpuLayerSearchResult::Kind::Inconclusive);
  EXPECT_EQ(inconclusive_error_code(stopped->reason), "AI_GPU_CALIBRATION_TIMEOUT");
  // An error from the run itself, unlike an outcome, comes out of the search unchanged.
  EXPECT_EQ(search_gpu_layers(999, [](std::uint32_t) -> std::expected<CalibrationAttemptResult, std::string> {
              return std::unexpected(std::string("AI_GPU_CALIBRATION_CANCELLED"));
            }).error(),
            "AI_GPU_CALIBRATION_CANCELLED");
}

}  // namespace
}  // namespace nestkeep::local_ai
