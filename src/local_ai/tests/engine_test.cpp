// The engine against the stand-in inference server: start and reuse, child
// processes, stop, idle unload, exit, backend probe, configuration checks and
// the hardware tier.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "local_ai/ai_commands.h"
#include "local_ai/engine.h"
#include "local_ai/hardware_tier.h"
#include "local_ai/models_index.h"
#include "engine_fixture.h"

namespace nestkeep::local_ai {
namespace {
using namespace testing;

TEST_F(Engine, StartsOnceAndReusesTheRunningServer) {
  install("");
  auto first = start();
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ((*first)["phase"], "ready");
  EXPECT_EQ((*first)["backend"], "cpu");
  EXPECT_EQ((*first)["contextSize"], 32768);
  EXPECT_TRUE((*first)["engineRunning"]);
  auto again = start();
  ASSERT_TRUE(again) << again.error();
  const auto starts = server_starts();
  ASSERT_EQ(starts.size(), 1u);
  const auto& argv = starts[0]["argv"];
  // The key travels in the environment, never on the command line.
  EXPECT_TRUE(starts[0]["apiKeyFromEnv"]);
  for (const auto& a : argv) EXPECT_NE(a, "--api-key");
  const std::vector<std::string> args = argv.get<std::vector<std::string>>();
  // Gives the argument after the named one, or an empty text when the name is missing or stands
  // last, so a lost flag fails the comparison instead of reading past the end.
  const auto value_of = [&](const std::string& name) {
    auto it = std::find(args.begin(), args.end(), name);
    return it == args.end() || it + 1 == args.end() ? std::string() : *(it + 1);
  };
  EXPECT_EQ(value_of("--n-gpu-layers"), "0");
  EXPECT_EQ(value_of("--device"), "none");
  EXPECT_EQ(value_of("--ctx-size"), "32768");
  EXPECT_EQ(value_of("--host"), "127.0.0.1");
  EXPECT_EQ(std::count(args.begin(), args.end(), "--ubatch-size"), 0);
  EXPECT_EQ(std::count(args.begin(), args.end(), "--cache-type-k"), 0);
  // Its own process group, so that a stop ends the whole server.
  EXPECT_EQ(starts[0]["pid"], starts[0]["pgid"]);
  // A micro-batch change restarts it.
  ASSERT_TRUE(start("cpu", 0, std::nullopt, 0, 512));
  ASSERT_EQ(server_starts().size(), 2u);
  EXPECT_FALSE(platform::process_exists(starts[0]["pid"].get<pid_t>()));
}

TEST_F(Engine, CrashDuringStartIsReportedAndTheNextStartWorks) {
  install("--scenario crash");
  // With a fixed mode there is no other backend to try, and the cause follows the manual-failure
  // code after a colon. In auto mode the bare code comes back, as the load failure test further
  // down shows.
  EXPECT_EQ(start().error(), "AI_BACKEND_MANUAL_FAILED:AI_ENGINE_START_FAILED");
  EXPECT_EQ((*ai_get_status(*state))["phase"], "loading");
  EXPECT_TRUE(state->registry.children.empty());
  write_file(data.root() + "/models/basic-3/runtime/llama-server", script(""));
  auto ok = start();
  ASSERT_TRUE(ok) << ok.error();
  EXPECT_EQ((*ok)["phase"], "ready");
}

TEST_F(Engine, SlowStartWaitsForHealthAndAHangTimesOut) {
  install("--scenario slow:300");
  ASSERT_TRUE(start());
  // Stopping for exit is final for a state, so the second half needs a new one.
  stop_all_engines_on_exit(*state);
  state = new_ai_state();
  // The new state has default waits, and the test framework runs SetUp just once per test. Calling
  // it by hand brings back the short ones: 40 polls 50 ms apart, so the hanging server times out
  // after about 2 seconds.
  SetUp();
  install("--scenario hang");
  EXPECT_EQ(start().error(), "AI_BACKEND_MANUAL_FAILED:AI_ENGINE_START_TIMEOUT");
  // The engine pointer is shared between threads and is read under its lock. A server that timed
  // out must not stay recorded.
  std::lock_guard guard(state->engine_lock);
  EXPECT_FALSE(state->engine);
}

// Three starts at once, 50 times: the last server recorded wins, a start
// whose server was replaced waits for the winner, and a failed attempt stops
// only its own server. Every start that answers ready leaves a live server,
// and the status never reads ready without one.
TEST_F(Engine, ConcurrentStartsThatAnswerReadyLeaveALiveServer) {
  install("--scenario slow:120");
  // The model and its settings are chosen once before, as the panel's first start does.
  ASSERT_TRUE(start());
  // Stopped again, so that the first round finds no server to reuse; the stop at the end of the
  // loop does the same for the rounds after it.
  ASSERT_TRUE(ai_stop_engine(*state));
  for (int round = 0; round < 50; ++round) {
    std::vector<CommandResult> answers(3);
    std::vector<std::thread> starts;
    // The vector has its full size before the threads start, so the references stay valid, and
    // each thread writes its own element. The joins below must come before the answers are read.
    for (auto& answer : answers) starts.emplace_back([&] { answer = start(); });
    for (auto& t : starts) t.join();
    int ready = 0;
    for (const auto& answer : answers) {
      if (answer) {
        EXPECT_EQ((*answer)["phase"], "ready") << "round " << round;
        ++ready;
      } else {
        ADD_FAILURE() << "round " << round << ": " << answer.error();
      }
    }
    const auto status = ai_get_status(*state);
    ASSERT_TRUE(status);
    std::shared_ptr<RegisteredChild> child;
    {
      // Copies the shared pointer under the lock, so that the child record stays alive for the
      // poll after the lock is released.
      std::lock_guard guard(state->engine_lock);
      if (state->engine) child = state->engine->process.child();
    }
    if (ready > 0 || (*status)["phase"] == "ready") {
      ASSERT_TRUE(child) << "round " << round << ": ready without a recorded server";
      auto gone = poll_engine_exit(*child);
      ASSERT_TRUE(gone);
      EXPECT_FALSE(*gone) << "round " << round << ": the recorded server has ended";
    }
    ASSERT_TRUE(ai_stop_engine(*state));
  }
}

TEST_F(Engine, IdleTimeoutStopsTheEngineUnlessARequestIsInFlight) {
  install("");
  auto clock = std::chrono::steady_clock::now();
  // The engine reads its time from this variable, so an hour passes by adding to it instead of by
  // waiting.
  state->now = [&] { return clock; };
  ASSERT_TRUE(start("cpu", 0, std::nullopt, /*idle=*/90));  // 90 minutes count as 60
  const auto pid = server_starts().at(0)["pid"].get<pid_t>();
  clock += std::chrono::minutes(59);
  // The status call is what applies the idle limit, so it follows each move of the clock. It does
  // not count as use: the 59 minutes here and the 5 below add up to 64, past the limit of 60.
  ASSERT_TRUE(ai_get_status(*state));
  EXPECT_TRUE(platform::process_exists(pid));
  // Poses as a running request. At 64 minutes the limit has passed, and this counter is what keeps
  // the server.
  state->in_flight = 1;
  clock += std::chrono::minutes(5);
  ASSERT_TRUE(ai_get_status(*state));
  EXPECT_TRUE(platform::process_exists(pid));
  state->in_flight = 0;
  auto status = ai_get_status(*state);
  EXPECT_EQ((*status)["phase"], "ready");  // the snapshot is left as it was
  EXPECT_TRUE(wait_until([&] { return !platform::process_exists(pid); }));
}

TEST_F(Engine, ExitStopsEveryChildAndLaterStartsAreRefused) {
  install("");
  ASSERT_TRUE(start());
  const auto pid = server_starts().at(0)["pid"].get<pid_t>();
  EXPECT_TRUE(platform::process_exists(pid));
  stop_all_engines_on_exit(*state);
  EXPECT_FALSE(platform::process_exists(pid));
  EXPECT_TRUE(state->registry.children.empty());
  EXPECT_EQ(start().error(), "AI_ENGINE_STOPPED");
}

TEST_F(Engine, KilledApplicationLeavesNoServerBehind) {
  install("");
  // The forked process plays the application. Its memory is a copy, so the parent learns of the
  // server through the record file, which both can see.
  const pid_t app = fork();
  if (app == 0) {
    auto r = start();
    // _exit skips the test framework's teardown and report, which the forked copy must not run a
    // second time.
    _exit(r ? 0 : 1);  // never reached before the kill in practice
  }
  ASSERT_TRUE(wait_until([&] { return !server_starts().empty(); }, 5000));
  const auto server = server_starts().at(0);
  const auto pid = server["pid"].get<pid_t>();
  // SIGKILL cannot be caught, so no cleanup code of the application runs and the server has to go
  // without its help. waitpid then reaps the application.
  kill(app, SIGKILL);
  waitpid(app, nullptr, 0);
  EXPECT_TRUE(wait_until([&] { return !platform::process_exists(pid); }));
  // A new start finds its port free and runs.
  ASSERT_TRUE(start());
}

TEST_F(Engine, ProbeReadsTheDeviceListAndThePackLibraries) {
  const std::map<std::string, std::string> libs = {{"runtime/libggml-vulkan.so", "v"},
                                                   {"runtime/libggml-cuda.so", "c"},
                                                   {"runtime/libggml-cpu-haswell.so", "h"}};
  struct Case {
    std::string options;
    std::string cuda, vulkan, cpu;
    std::optional<std::string> vulkan_device;
  };
  // The outcomes are for CUDA, Vulkan and the processor. A list that worked and names no CUDA
  // device makes CUDA unavailable; a list that fails or hangs proves nothing, so both are unknown.
  // The first device listed is taken, so Vulkan1,Vulkan0 gives Vulkan1. The processor needs no
  // listed device.
  const std::vector<Case> cases = {
      {"--devices Vulkan0", "unavailable", "available", "available", "Vulkan0"},
      {"--devices Vulkan1,Vulkan0", "unavailable", "available", "available", "Vulkan1"},
      {"--list-exit 1 --devices ''", "unknown", "unknown", "available", std::nullopt},
      {"--list-hang", "unknown", "unknown", "available", std::nullopt},
  };
  state->timings.probe_poll = std::chrono::milliseconds(5);
  for (const auto& c : cases) {
    install(c.options, libs);
    auto r = local_ai_get_backend_availability("basic-3", *state);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ((*r)[0]["availability"], c.cuda) << c.options;
    EXPECT_EQ((*r)[1]["availability"], c.vulkan) << c.options;
    EXPECT_EQ((*r)[2]["availability"], c.cpu) << c.options;
    EXPECT_EQ((*r)[1]["device"], c.vulkan_device ? Json(*c.vulkan_device) : Json(nullptr)) << c.options;
    EXPECT_TRUE((*r)[2]["device"].is_null());
    EXPECT_TRUE(state->registry.children.empty()) << c.options;
  }
  // Libraries with a version after ".so", as llama.cpp's Linux builds name them.
  install("--list-exit 1 --devices ''", {{"runtime/libggml-cpu.so.0", "c"}, {"runtime/libggml-vulkan.so.1.2", "v"},
                                         {"runtime/libggml-cuda.so.x", "x"}});
  // install writes over the folder without clearing it, so it does not remove the libraries of the
  // cases above. The new manifest is built from the files of the last call alone.
  auto versioned = local_ai_get_backend_availability("basic-3", *state);
  ASSERT_TRUE(versioned) << versioned.error();
  EXPECT_EQ((*versioned)[0]["availability"], "unavailable");  // ".so.x" is no library
  EXPECT_EQ((*versioned)[1]["availability"], "unknown");
  EXPECT_EQ((*versioned)[2]["availability"], "available");
}

TEST_F(Engine, GpuAttemptsNeedDeviceEvidenceAndFallBackInAutoMode) {
  const std::map<std::string, std::string> libs = {{"runtime/libggml-vulkan.so", "v"}, {"runtime/libggml-cpu.so", "c"}};
  const Json vulkan20 = {{"mode", "vulkan"}, {"cuda", {{"mode", "maximum"}, {"layers", 999}}},
                         {"vulkan", {{"mode", "custom"}, {"layers", 20}}}};
  install("--devices Vulkan0", libs);
  auto ok = start("custom", 20, vulkan20);
  ASSERT_TRUE(ok) << ok.error();
  EXPECT_EQ((*ok)["backend"], "vulkan");

  // The list offers Vulkan0 while the server's log names Vulkan1. A started server is not enough:
  // its log must confirm the chosen device.
  install("--devices Vulkan0 --log-device Vulkan1", libs);
  EXPECT_EQ(start("custom", 21, vulkan20).error(), "AI_BACKEND_MANUAL_FAILED:AI_BACKEND_EVIDENCE_MISSING");

  Json auto20 = vulkan20;
  auto20["mode"] = "auto";
  install("--devices Vulkan0 --scenario oom-above:10", libs);
  auto fallback = start("custom", 20, auto20);
  ASSERT_TRUE(fallback) << fallback.error();
  EXPECT_EQ((*fallback)["backend"], "cpu");

  Json cuda = vulkan20;
  cuda["mode"] = "cuda";
  EXPECT_EQ(start("custom", 20, cuda).error(), "AI_BACKEND_MANUAL_FAILED:AI_BACKEND_UNAVAILABLE");
}

TEST_F(Engine, AServerThatFailsToLoadItsModelAndEndsAtOnceIsNotRetriedOnTheCpu) {
  // Its last line is read before its failure is told apart, however soon it ends.
  const std::map<std::string, std::string> libs = {{"runtime/libggml-cpu.so", "cpu"}, {"runtime/libggml-vulkan.so", "vk"}};
  const Json auto20 = {{"mode", "auto"}, {"cuda", {{"mode", "maximum"}, {"layers", 999}}},
                       {"vulkan", {{"mode", "custom"}, {"layers", 20}}}};
  for (const char* delay : {"0", "150"}) {
    SCOPED_TRACE(delay);
    install(std::string("--devices Vulkan0 --scenario load-fail --fail-delay-ms ") + delay, libs);
    // The record file grows over both rounds, so starts are counted from here. Device list runs
    // are not in server_starts, which leaves exactly one attempt to load the model. Running out of
    // graphics memory leads on to the processor, but a model that does not load ends the start.
    const auto before = server_starts().size();
    EXPECT_EQ(start("custom", 20, auto20).error(), "AI_ENGINE_START_FAILED");
    EXPECT_EQ(server_starts().size(), before + 1);
  }
}

TEST_F(Engine, OutOfBoundsSettingsAreRefusedBeforeAnythingRuns) {
  install("");
  EXPECT_EQ(start("custom", 1000).error(), "AI_GPU_LAYERS_INVALID");
  EXPECT_EQ(start("maximum", 998).error(), "AI_GPU_LAYERS_INVALID");
  EXPECT_EQ(start("cpu", 1).error(), "AI_GPU_LAYERS_INVALID");
  EXPECT_EQ(start("cpu", 0, std::nullopt, 0, 31).error(), "AI_ENGINE_MICRO_BATCH_INVALID");
  EXPECT_EQ(start("cpu", 0, std::nullopt, 0, 2049).error(), "AI_ENGINE_MICRO_BATCH_INVALID");
  const Json metal = {{"mode", "metal"}, {"cuda", {{"mode", "maximum"}, {"layers", 999}}},
                      {"vulkan", {{"mode", "cpu"}, {"layers", 0}}}};
  EXPECT_EQ(start("cpu", 0, metal).error(), "AI_BACKEND_INVALID");
  // The mode is valid this time, so the unknown rocm key is what fails. It is refused as a
  // malformed argument, hence the invalid args text instead of a code.
  Json extra = metal;
  extra["mode"] = "cpu";
  extra["rocm"] = 1;
  EXPECT_NE(start("cpu", 0, extra).error().find("invalid args `backendConfig`"), std::string::npos);
  state->calibration_busy = true;
  EXPECT_EQ(start().error(), "AI_GPU_CALIBRATION_BUSY");
  state->calibration_busy = false;
  EXPECT_TRUE(server_starts().empty());
  EXPECT_EQ(ai_start_engine(std::nullopt, 0, "basic-9", "cpu", 0, std::nullopt, *state).error(), "AI_PACK_MISSING");
}

TEST(EngineLog, LinesAreClassified) {
  EXPECT_EQ(parse_offload_line("load_tensors: offloaded 33/33 layers to GPU"), 33u);
  EXPECT_EQ(parse_offload_line("OFFLOADING 0 repeating layers to GPU"), std::nullopt);
  // The first number is too large for 32 bits, and the count comes from the 5 behind the slash.
  EXPECT_EQ(parse_offload_line("offloaded 99999999999/5 layers to GPU"), 5u);
  EXPECT_EQ(parse_offload_line("offloaded 3 layers"), std::nullopt);
  for (const char* oom : {"vk: ErrorOutOfDeviceMemory", "CUDA error: out of memory",
                          "ggml_vulkan: Device memory allocation of size 1 failed", "cuda: failed to allocate buffer"}) {
    EXPECT_TRUE(detect_out_of_memory(oom)) << oom;
  }
  EXPECT_FALSE(detect_out_of_memory("out of memory"));
  BackendEvidence e;
  // Evidence gathers over several lines in one object. With two devices on a line the first is
  // kept, so Vulkan1 wins over CUDA0.
  classify_engine_log_line(e, "x: using device Vulkan1 - GPU using device CUDA0");
  classify_engine_log_line(e, "llama: INVALID MAGIC");
  classify_engine_log_line(e, "offloaded 12/33 layers to GPU");
  EXPECT_EQ(*e.device, "Vulkan1");
  EXPECT_TRUE(e.model_load_failed);
  EXPECT_TRUE(evidence_confirms(e, "Vulkan1"));
  EXPECT_FALSE(evidence_confirms(e, "Vulkan0"));
  // A device is the exact prefix in its own case and a number, with no letter behind it; the colon
  // in the line below ends the name.
  for (const char* no : {"CUDA", "CUDA0a", "Vulkan-1", "cuda0", "VULKAN0", "Vulk"}) EXPECT_FALSE(parse_device_line(no)) << no;
  EXPECT_EQ(parse_device_line("  CUDA0: NVIDIA (8000 MiB)")->device, "CUDA0");
}

TEST(EngineSettings, BackendDefaultsCandidatesAndProfiles) {
  const auto d = default_backend_config({"cpu", 0});
  EXPECT_EQ(d.mode, "cpu");
  EXPECT_EQ(d.cuda.layers, 999u);
  EXPECT_EQ(d.vulkan.mode, "cpu");
  EXPECT_TRUE(validate_layer_config("custom", 0));
  const std::vector<BackendAvailability> list = {
      {"cuda", "available", "CUDA0"}, {"vulkan", "unknown", std::nullopt}, {"cpu", "available", std::nullopt}};
  // A named mode gives its one candidate even with availability unknown, and auto keeps the
  // unknown one in its list as well.
  EXPECT_EQ(select_backend_candidates(list, "vulkan").size(), 1u);
  EXPECT_EQ(select_backend_candidates(list, "auto").size(), 3u);
  EXPECT_EQ(idle_timeout_from_minutes(0), std::nullopt);
  EXPECT_EQ(idle_timeout_from_minutes(90), std::chrono::seconds(3600));
  // An extra key such as comment is tolerated here, unlike in the backend settings. A micro-batch
  // equal to the batch is allowed; 513 over 512 and 0 are not, nor is an upper-case cache type.
  const std::string good = R"({"schemaVersion":"1.0.0","cacheTypeK":"q8_0","cacheTypeV":"f16","batchSize":512,"microbatchSize":512,"comment":"x"})";
  ASSERT_TRUE(parse_distributed_profile(good));
  for (const std::string bad : {R"({"schemaVersion":"1.0.0","cacheTypeK":"Q8_0","cacheTypeV":"f16","batchSize":512,"microbatchSize":512})",
                                R"({"schemaVersion":"1.0.0","cacheTypeK":"q8_0","cacheTypeV":"f16","batchSize":512,"microbatchSize":513})",
                                R"({"schemaVersion":"1.0.0","cacheTypeK":"q8_0","cacheTypeV":"f16","batchSize":512,"microbatchSize":0})"}) {
    EXPECT_EQ(parse_distributed_profile(bad).error(), "AI_PACK_MANIFEST_INVALID");
  }
  // The 256 passed in replaces the profile's micro-batch of 512, while the batch size stays.
  const auto args = runtime_profile_server_args(*parse_distributed_profile(good), 256);
  EXPECT_EQ(args, (std::vector<std::string>{"--cache-type-k", "q8_0", "--cache-type-v", "f16", "--batch-size", "512",
                                            "--ubatch-size", "256"}));
  auto key = generate_engine_secret();
  ASSERT_TRUE(key);
  EXPECT_EQ(key->size(), 44u);
}

TEST(HardwareTier, TierFromGraphicsMemory) {
  constexpr std::uint64_t MiB = 1048576, GiB = 1073741824;
  struct Case {
    std::vector<platform::GpuAdapter> adapters;
    std::string tier;
    bool cpu;
  };
  // The limits are 16000 and 32000 MiB, both inclusive: one byte more gives the next tier. They
  // are not 16 and 32 GiB, which are 16384 and 32768 MiB. The software renderer llvmpipe is passed
  // over despite its 64 GiB.
  const std::vector<Case> cases = {
      {{}, "basic", true},
      {{{"llvmpipe", true, 64 * GiB, 64 * GiB}}, "basic", true},
      {{{"a", false, 16000 * MiB, 0}}, "basic", false},
      {{{"a", false, 16000 * MiB + 1, 0}}, "medium", false},
      {{{"a", false, 32000 * MiB, 0}}, "medium", false},
      {{{"a", false, 32000 * MiB + 1, 0}}, "advanced", false},
      {{{"igpu", false, 512 * MiB, 16 * GiB}}, "basic", false},
      {{{"card", false, 6 * GiB, 4 * GiB}}, "basic", true},
  };
  for (const auto& c : cases) {
    auto r = hardware_recommendation([&] { return c.adapters; });
    ASSERT_TRUE(r);
    EXPECT_EQ(r->model_type, c.tier);
    EXPECT_EQ(r->cpu_likely, c.cpu);
  }
  EXPECT_EQ(hardware_recommendation([] { return std::unexpected(std::string("x")); }).error(),
            "AI_GPU_DETECTION_FAILED");
  // This machine has no graphics card: the processor answer.
  auto here = local_ai_get_hardware_recommendation();
  ASSERT_TRUE(here) << here.error();
  EXPECT_EQ(*here, (Json{{"modelType", "basic"}, {"cpuLikely", true}}));
}

TEST(HardwareTier, AVulkanDriverWithoutAnyGpuIsTheProcessorAnswer) {
  // A loader whose drivers find no GPU ("Failed to detect any valid GPUs in
  // the current config"): the end of the list, not a failure.
  const std::string loader = std::string(NK_BINARY_DIR) + "/libnk_fake_vulkan_loader.so";
  auto r = hardware_recommendation([&]() -> std::expected<std::vector<platform::GpuAdapter>, std::string> {
    auto adapters = platform::list_gpu_adapters_from(loader.c_str());
    if (!adapters) return std::unexpected(adapters.error().message);
    return *adapters;
  });
  // An empty adapter list must arrive as success; as an error it would become
  // AI_GPU_DETECTION_FAILED.
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(recommendation_to_json(*r), (Json{{"modelType", "basic"}, {"cpuLikely", true}}));
}

}  // namespace
}  // namespace nestkeep::local_ai
