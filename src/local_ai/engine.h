#pragma once
// The inference server: its child processes and their registry, the runtime
// profile, start and reuse, the backend probe, stop, idle unload and exit.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <expected>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "local_ai/backend_config.h"
#include "platform/child_process.h"

namespace nestkeep::local_ai {

struct AiState;
class DiagnosticLogger;

// --- Runtime profile ----------------------------------------------------------
struct PackRuntimeProfile {
  std::optional<std::string> cache_type_k;
  std::optional<std::string> cache_type_v;
  std::optional<std::uint32_t> batch_size;
  std::optional<std::uint32_t> microbatch_size;
  bool operator==(const PackRuntimeProfile&) const = default;
};
// The profile of the selected pack (integration/runtime-config.json), or the
// empty profile when the pack has none.
std::expected<PackRuntimeProfile, std::string> read_pack_runtime_config(AiState& state);
// The same for the installed pack of `key` (the calibration reads the pack it calibrates).
std::expected<PackRuntimeProfile, std::string> read_pack_runtime_config_for(const std::string& key);
std::expected<PackRuntimeProfile, std::string> parse_distributed_profile(std::string_view bytes);
std::vector<std::string> runtime_profile_server_args(const PackRuntimeProfile& p, std::optional<std::uint32_t> micro);
void log_runtime_profile(DiagnosticLogger& log, const PackRuntimeProfile& p, std::optional<std::uint32_t> micro);

// --- Children and their registry ------------------------------------------
struct RegisteredChild {
  std::mutex lock;
  std::unique_ptr<platform::ChildProcess> child;
  std::string kind;  // "inference", "backend-probe" or "calibration"
};
// Owns one registration: ending it stops the child and removes its entry.
class RegisteredProcess {
 public:
  RegisteredProcess() = default;
  RegisteredProcess(std::shared_ptr<RegisteredChild> c, std::weak_ptr<AiState> s, std::uint32_t pid)
      : child_(std::move(c)), state_(std::move(s)), pid_(pid) {}
  RegisteredProcess(RegisteredProcess&&) noexcept = default;
  RegisteredProcess& operator=(RegisteredProcess&& other) noexcept;
  ~RegisteredProcess() { release(); }
  const std::shared_ptr<RegisteredChild>& child() const { return child_; }
  std::uint32_t pid() const { return pid_; }

 private:
  void release();
  std::shared_ptr<RegisteredChild> child_;
  std::weak_ptr<AiState> state_;
  std::uint32_t pid_ = 0;
};

struct ProcessRegistry {
  std::mutex lock;
  std::map<std::uint32_t, std::shared_ptr<RegisteredChild>> children;
};

std::expected<RegisteredProcess, std::string> spawn_registered_process(AiState& state,
                                                                       const platform::ChildSpec& spec,
                                                                       const std::string& kind);
// Whether the child has ended ("AI_ENGINE_START_FAILED" when the system cannot say).
std::expected<bool, std::string> poll_engine_exit(RegisteredChild& child);
void stop_engine_process(RegisteredChild& child, DiagnosticLogger& log);

// --- The running server ---------------------------------------------------
struct EngineProcess {
  std::string base_url;
  std::string api_key;
  PackRuntimeProfile profile;
  std::optional<std::uint32_t> micro_batch;
  std::chrono::steady_clock::time_point last_activity;
  std::optional<std::chrono::seconds> idle_timeout;  // nothing: never
  RegisteredProcess process;
  std::uint32_t configured_layers = 0;
  // Set once the start that recorded it has finished; until then other starts wait for it.
  bool ready = false;
};
std::optional<std::chrono::seconds> idle_timeout_from_minutes(std::uint64_t minutes);

// 32 random bytes as padded Base64 (44 characters); "AI_ENGINE_SECRET_FAILED".
std::expected<std::string, std::string> generate_engine_secret();

// --- Log classification -----------------------------------------------------
struct BackendEvidence {
  std::mutex lock;
  std::optional<std::string> device;
  std::atomic<std::uint32_t> offloaded_layers{0};
  std::atomic<bool> gpu_memory_pressure{false};
  std::atomic<bool> model_load_failed{false};
  // How many of the server's output streams were read to their end.
  std::atomic<int> streams_ended{0};
};
std::optional<std::uint32_t> parse_offload_line(std::string_view line);
bool detect_out_of_memory(std::string_view line);
void classify_engine_log_line(BackendEvidence& evidence, std::string_view line);
bool evidence_confirms(BackendEvidence& evidence, const std::string& device);

// --- Backend probe ------------------------------------------------------------
struct BackendAvailability {
  std::string backend;       // "cuda", "vulkan", "cpu"
  std::string availability;  // "available", "unavailable", "unknown"
  std::optional<std::string> device;
};
Json availability_to_json(const std::vector<BackendAvailability>& list);
struct DeviceLine {
  std::string backend;
  std::string device;
};
std::optional<DeviceLine> parse_device_line(std::string_view line);
struct CancelFlag {
  const std::atomic<bool>* flag = nullptr;
  std::string code;
};
struct PackDescriptor;
std::expected<std::vector<BackendAvailability>, std::string> probe_backends(AiState& state, const PackDescriptor& pack,
                                                                            const std::string& folder,
                                                                            std::optional<CancelFlag> cancel);
std::vector<BackendAvailability> select_backend_candidates(const std::vector<BackendAvailability>& list,
                                                           const std::string& mode);

// --- Pieces the calibration's test runs share ---------------------------------
// Invalid UTF-8 sequences replaced by U+FFFD.
std::string decode_utf8_lossy(std::string_view bytes);
// Reads a pipe to its end, handing over each line without its line feed.
void read_pipe_lines(platform::UniqueFd fd, const std::function<void(std::string_view)>& on_line);
// A free port on 127.0.0.1 ("AI_ENGINE_PORT_UNAVAILABLE").
std::expected<std::uint16_t, std::string> choose_loopback_port();

// --- Start, stop, idle, exit ------------------------------------------------
std::expected<void, std::string> ensure_engine_running(AiState& state, std::uint64_t idle_minutes);
std::expected<void, std::string> stop_engine_if_idle(AiState& state);
void touch_engine_activity(AiState& state);

}  // namespace nestkeep::local_ai
