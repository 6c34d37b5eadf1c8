#pragma once
// The engine tests' fixture: a fresh data folder, an AiState with short waits,
// and installed packs whose server is the stand-in inference server
// (tests/standin-llama) scripted by its options.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "local_ai/ai_commands.h"
#include "local_ai/engine.h"
#include "local_ai/models_index.h"
#include "pack_test_support.h"

namespace nestkeep::local_ai::testing {

inline std::vector<Json> read_records(const std::string& path) {
  std::vector<Json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) out.push_back(Json::parse(line));
  }
  return out;
}

// Polls `done` until it holds or `ms` have passed. For what another process
// or thread settles: the default bound is far past what a busy machine takes,
// since only a fault reaches it.
inline bool wait_until(const std::function<bool()>& done, int ms = 20000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

struct Engine : ::testing::Test {
  DataFolder data;
  std::shared_ptr<AiState> state = new_ai_state();
  std::string records = data.path + "/standin.jsonl";

  void SetUp() override {
    state->timings.start_grace = std::chrono::milliseconds(100);
    state->timings.readiness_interval = std::chrono::milliseconds(50);
    state->timings.readiness_polls = 40;
    state->timings.probe_poll = std::chrono::milliseconds(20);
  }
  void TearDown() override { stop_all_engines_on_exit(*state); }

  std::string script(const std::string& options) {
    return "#!/bin/sh\nexec '" + std::string(NK_BINARY_DIR) + "/nk_standin_llama' --record '" + records + "' " +
           options + " -- \"$@\"\n";
  }
  // Installs (and registers) a pack whose server runs the stand-in.
  void install(const std::string& options, std::map<std::string, std::string> extra = {{"runtime/libggml-cpu.so", "cpu"}},
               const std::string& key = "basic-3") {
    auto files = sample_pack_files();
    files["runtime/llama-server"] = script(options);
    for (auto& [k, v] : extra) files[k] = v;
    const auto name = *parse_pack_folder_name(key);
    const Json m = sample_manifest(name.model, name.version, files);
    const std::string folder = data.root() + "/models/" + key;
    for (const auto& [path, bytes] : files) write_file(folder + "/" + path, bytes);
    fs::permissions(folder + "/runtime/llama-server", fs::perms::owner_all);
    write_file(folder + "/manifest.json", m.dump(2));
    ASSERT_TRUE(register_installed_pack(name.model + "/" + std::to_string(name.version),
                                        sha256_hex(m.dump(2))));
  }
  CommandResult start(const std::string& mode = "cpu", std::uint32_t layers = 0,
                      std::optional<Json> backend = std::nullopt, std::uint64_t idle = 0,
                      std::optional<std::uint32_t> micro = std::nullopt) {
    std::optional<BackendConfig> config;
    if (backend) config = BackendConfig{*backend};
    return ai_start_engine(config, idle, "basic-3", mode, layers, micro, *state);
  }
  std::vector<Json> server_starts() {
    std::vector<Json> out;
    for (auto& r : read_records(records)) {
      if (r.contains("argv") && !r["argv"].empty() && r["argv"][0] != "--list-devices") out.push_back(r);
    }
    return out;
  }
};

}  // namespace nestkeep::local_ai::testing
