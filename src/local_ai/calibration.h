#pragma once
// GPU-layer calibration: the status record the page polls, the search for the
// largest layer count that runs on one GPU backend, and its test runs (a
// temporary inference server per candidate count, stopped again every time).
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>

#include "bridge/json.h"

namespace nestkeep::local_ai {

struct AiState;

// Held in AiState under its own lock; every write replaces the whole record.
struct GpuCalibrationStatus {
  std::string phase = "idle";  // idle, searching, verifying, completed, cancelled, error
  double progress = 0;
  std::optional<std::uint32_t> current_gpu_layers;
  std::optional<std::uint32_t> result_gpu_layers;
  std::optional<std::string> error_code;
  bool running = false;
};
// Keys phase, progress, currentGpuLayers, resultGpuLayers, errorCode, running (absent values null).
Json calibration_status_to_json(const GpuCalibrationStatus& status);
GpuCalibrationStatus calibration_status_snapshot(AiState& state);
void store_calibration_status(AiState& state, GpuCalibrationStatus status);

enum class CalibrationOutcome { Stable, ReduceGpuLayers, Inconclusive };
enum class CalibrationReason {
  Stable,
  GpuMemoryPressure,
  OffloadEvidenceMissing,
  ProcessSpawnFailed,
  ProcessExited,
  ReadinessTimeout,
  HealthClientFailed,
  InferenceTransportFailed,
  InferenceHttpFailed,
  InferenceResponseInvalid,
};
const char* calibration_outcome_name(CalibrationOutcome outcome);  // "stable", "reduce-gpu-layers", "inconclusive"
const char* calibration_reason_name(CalibrationReason reason);     // "gpu-memory-pressure", ...
// The error code of an inconclusive result ("AI_GPU_CALIBRATION_...").
std::string inconclusive_error_code(CalibrationReason reason);

struct CalibrationAttemptResult {
  std::optional<std::uint32_t> observed_gpu_layers;  // when offload was proven
  std::optional<std::int32_t> exit_code;             // a server that ended by itself before it was ready
  std::optional<std::uint16_t> http_status;
  CalibrationOutcome outcome = CalibrationOutcome::Inconclusive;
  CalibrationReason reason = CalibrationReason::ProcessSpawnFailed;
};

struct GpuLayerSearchResult {
  enum class Kind { Found, Unavailable, Inconclusive } kind = Kind::Unavailable;
  std::uint32_t layers = 0;                                  // with Found
  CalibrationReason reason = CalibrationReason::GpuMemoryPressure;  // with Inconclusive
};

// One search run with N layers: its result, or an error that ends the calibration.
using CalibrationAttempt = std::function<std::expected<CalibrationAttemptResult, std::string>(std::uint32_t)>;
// Tries `upper` first; when it is too high, a binary search over 1..upper-1
// for the largest stable count.
std::expected<GpuLayerSearchResult, std::string> search_gpu_layers(std::uint32_t upper,
                                                                   const CalibrationAttempt& attempt);

// What one test run needs: the pack's files, the device, and the budgets.
struct CalibrationRunRequest {
  std::string model_key;  // the pack whose runtime profile is read
  std::string pack_version;
  std::string device;
  std::string server, model, projector, chat_template;
  std::uint32_t context_tokens = 0;
  std::uint32_t parallel_slots = 0;
  std::uint32_t layers = 0;
  bool with_inference_test = false;
};
// Starts a temporary server, waits until it answers, checks its log for the
// offload to the device, optionally sends one minimal chat request, and stops
// it again on every path. Errors: "AI_GPU_CALIBRATION_CANCELLED",
// "AI_ENGINE_PORT_UNAVAILABLE", "AI_ENGINE_SECRET_FAILED".
std::expected<CalibrationAttemptResult, std::string> start_calibration_engine(AiState& state,
                                                                              const CalibrationRunRequest& request);
// "AI_GPU_CALIBRATION_CANCELLED" when the calibration cancel or the stopping flag is set.
std::expected<void, std::string> check_calibration_cancel(AiState& state);

// The driver: N (1..999) or an error text. Restores the selected pack and the
// GPU-layer setting on every path after its snapshot, and restarts the engine
// when one ran before (unless the calibration was cancelled).
std::expected<std::uint32_t, std::string> calibrate_gpu_layers(AiState& state, const std::string& model_key,
                                                               const std::string& mode);

}  // namespace nestkeep::local_ai
