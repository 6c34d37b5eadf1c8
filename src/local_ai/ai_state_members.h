#pragma once
// The members of AiState. Each has its own lock; flags are atomics.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "local_ai/ai_state.h"
#include "local_ai/ai_status.h"
#include "local_ai/backend_config.h"
#include "local_ai/calibration.h"
#include "local_ai/catalog_offers.h"
#include "local_ai/diagnostic_log.h"
#include "local_ai/engine.h"
#include "local_ai/service_config.h"

namespace nestkeep::local_ai {

struct CatalogCacheEntry {
  std::string entity_tag;  // exactly 66 bytes, quotes included
  std::vector<LocalAiCatalogOffer> offers;
  std::chrono::steady_clock::time_point expiry;
};

// Waits of the engine code; tests shorten them.
struct EngineTimings {
  std::chrono::milliseconds start_grace{250};
  std::chrono::milliseconds readiness_interval{500};
  int readiness_polls = 240;
  std::chrono::milliseconds device_wait{20};
  std::chrono::milliseconds probe_poll{50};
  std::chrono::seconds watchdog_interval{30};
  // The calibration's test runs (readiness uses readiness_interval and readiness_polls).
  std::chrono::milliseconds evidence_wait{10};
  std::chrono::milliseconds test_request_timeout{60000};
  // How long a request whose connection broke waits for the server's exit
  // to settle before it tells a crash from a server that still runs.
  std::chrono::milliseconds exit_settle{1000};
};

struct AiState {
  // The state itself, for the threads that must not keep it alive.
  std::weak_ptr<AiState> self;
  AiState() = default;
  AiState(const AiState&) = delete;
  AiState& operator=(const AiState&) = delete;
  // Stops what is still running when the last reference goes.
  ~AiState();
  std::shared_ptr<DiagnosticLogger> diagnostics;
  EngineTimings timings;
  // Where the maker's service is and the client key it expects.
  MakerService service = configured_maker_service();
  // The monotonic clock (replaceable by tests).
  std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };

  std::mutex status_lock;
  AiStatus status;

  std::mutex catalog_lock;
  std::optional<CatalogCacheEntry> catalog;

  std::mutex selected_lock;
  std::optional<std::string> selected_model_key;

  std::mutex engine_lock;
  std::optional<EngineProcess> engine;

  ProcessRegistry registry;
  // The cancel flags of the chat and prompt-count requests in flight.
  std::mutex cancel_lock;
  std::set<std::shared_ptr<std::atomic<bool>>> request_cancels;
  // The last prompt count: SHA-256 of the engine key and the request, and the count.
  std::mutex prompt_count_lock;
  std::optional<std::pair<std::string, std::uint64_t>> prompt_count;
  std::atomic<std::uint64_t> in_flight{0};

  std::mutex settings_lock;  // the requested backend, GPU-layer, micro-batch and idle-unload settings
  std::optional<BackendConfigValue> requested_backend;
  LayerConfig layer_setting{"maximum", 999};
  std::optional<std::uint32_t> micro_batch;
  // `idleUnloadMinutes` of the last ai_start_engine (0: never); the requests
  // keep it rather than setting their own.
  std::optional<std::uint64_t> idle_unload_minutes;

  std::mutex calibration_lock;
  GpuCalibrationStatus calibration_status;

  std::atomic<bool> stopping{false};
  std::atomic<bool> download_cancel{false};
  std::atomic<bool> generation_cancel{false};
  std::atomic<bool> calibration_busy{false};
  std::atomic<bool> calibration_cancel{false};
  std::atomic<bool> exit_done{false};
};

// Replaces the snapshot.
void store_ai_status(AiState& state, AiStatus status);
AiStatus clone_ai_status(AiState& state);
// Stores {phase "error", errorCode code} and answers the code as the error.
std::unexpected<std::string> fail_with_status(AiState& state, const std::string& code);
// Stores "installed" for the selected pack when its manifest reads, else
// "absent"; answers the stored status.
AiStatus reset_status_after_stop(AiState& state);
std::optional<std::string> selected_model_key(AiState& state);
// The descriptor of the selected pack's manifest ("AI_PACK_MISSING" when
// none is selected).
std::expected<PackDescriptor, std::string> read_selected_manifest(AiState& state);
// The idle unload the user chose with the last ai_start_engine, 10 minutes
// before any.
std::uint64_t requested_idle_minutes(AiState& state);
// Stops the running inference server, if any.
std::expected<void, std::string> stop_running_engine(AiState& state);
// Stops the recorded server only when it is that child's (a newer start's server stays).
void stop_engine_of(AiState& state, const std::shared_ptr<RegisteredChild>& child);
// The reuse test of a start: true when a server of that profile is recorded and
// ready (its idle timeout set from the minutes); while another start still
// brings it up, waits until it is ready or gone. False: this start brings up its own.
std::expected<bool, std::string> reuse_recorded_engine(AiState& state, const PackRuntimeProfile& profile,
                                                       std::uint64_t idle_minutes);
// Marks the child's recorded server ready and stores the status with it; false
// when another start's server has replaced it meanwhile.
bool mark_engine_ready(AiState& state, const std::shared_ptr<RegisteredChild>& child, AiStatus ready);
// Stops the engine and every registered child; once per state.
void stop_all_children(AiState& state, const char* reason);

}  // namespace nestkeep::local_ai
