// The GPU-layer calibration: its three commands, the status record, the
// driver with its snapshot and restore, and the search.
#include "local_ai/calibration.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>

#include "local_ai/ai_commands.h"
#include "local_ai/ai_state_members.h"
#include "local_ai/engine.h"
#include "local_ai/pack_install.h"
#include "local_ai/pack_paths.h"
#include "local_ai/runtime_config.h"

namespace nestkeep::local_ai {
namespace {

// This text doubles as a signal: the calibrate command compares the final error with it to store
// phase "cancelled" instead of "error", so a cancel must travel up with its text unchanged.
constexpr char kCancelled[] = "AI_GPU_CALIBRATION_CANCELLED";
constexpr char kUnavailable[] = "AI_GPU_CALIBRATION_UNAVAILABLE";
// The first upper bound of the search, and the value the layer settings pair with "maximum".
constexpr std::uint32_t kAllLayers = 999;

// "model/version" split for the events; "unknown" version without a "/".
std::pair<std::string, std::string> model_and_version(const std::string& pack_version) {
  // The first slash splits, so "a/b/c" gives model "a" and version "b/c".
  const auto slash = pack_version.find('/');
  if (slash == std::string::npos) return {pack_version, "unknown"};
  return {pack_version.substr(0, slash), pack_version.substr(slash + 1)};
}

// Built from a fresh record, so storing it also clears the result and error code that an earlier
// calibration left behind.
GpuCalibrationStatus running_status(const char* phase, double progress, std::uint32_t layers) {
  GpuCalibrationStatus s;
  s.phase = phase;
  s.progress = progress;
  s.current_gpu_layers = layers;
  s.running = true;
  return s;
}

// One calibration in progress: the pack, the device, the attempt counter and
// the progress shown to the page.
class Calibration {
 public:
  Calibration(AiState& state, CalibrationRunRequest base) : state_(state), base_(std::move(base)) {
    // Reads base_ because the parameter has already been moved from at this point.
    std::tie(model_, version_) = model_and_version(base_.pack_version);
  }

  // Alternates searching and proving. The search judges counts by startup alone, then the count it
  // found must also pass a run with an inference request. When that run asks for fewer layers, the
  // search starts again below the count, so the bound falls each round and the loop ends. For
  // example, if 40 is found but fails the inference run, the next search tries 39 first.
  std::expected<std::uint32_t, std::string> search_and_verify() {
    std::uint32_t upper = kAllLayers;
    for (;;) {
      auto found = search_gpu_layers(upper, [this](std::uint32_t n) { return attempt(n); });
      if (!found) return std::unexpected(found.error());
      if (found->kind == GpuLayerSearchResult::Kind::Unavailable) return unavailable();
      if (found->kind == GpuLayerSearchResult::Kind::Inconclusive) {
        finished({{"outcome", "inconclusive"}, {"reason", calibration_reason_name(found->reason)}});
        return std::unexpected(inconclusive_error_code(found->reason));
      }
      const std::uint32_t n = found->layers;
      // Verification shows at least 0.92 and at most 0.99, leaving 1.0 to the completed record.
      // After five attempts at 0.35 it jumps to 0.92; a second verification, coming from 0.93,
      // would reach 1.01 and is capped.
      progress_ = std::min(std::max(progress_ + 0.08, 0.92), 0.99);
      store_calibration_status(state_, running_status("verifying", progress_, n));
      auto run = timed_run(n, /*inference=*/true);
      if (!run) return std::unexpected(run.error());
      switch (run->outcome) {
        case CalibrationOutcome::Stable:
          finished({{"outcome", "succeeded"},
                    {"gpu_layers", std::to_string(n)},
                    {"observed_gpu_layers", std::to_string(run->observed_gpu_layers.value_or(0))},
                    {"attempts", std::to_string(attempts_)}});
          return n;
        case CalibrationOutcome::Inconclusive:
          finished({{"outcome", "inconclusive"},
                    {"reason", calibration_reason_name(run->reason)},
                    {"gpu_layers", std::to_string(n)}});
          return std::unexpected(inconclusive_error_code(run->reason));
        case CalibrationOutcome::ReduceGpuLayers:
          event("gpu-calibration-verification-failed",
                {{"gpu_layers", std::to_string(n)}, {"reason", calibration_reason_name(run->reason)}});
          // Cannot wrap: the search is never started with a bound of 0, so a count it finds is at
          // least 1. A failure at 1 layer leaves nothing to try.
          upper = n - 1;
          if (upper == 0) return unavailable();
          break;
      }
    }
  }

 private:
  std::expected<CalibrationAttemptResult, std::string> attempt(std::uint32_t n) {
    // Checked before the counter and the status change, so a cancelled candidate is neither
    // counted nor shown. The error passes through the search unchanged and ends the calibration.
    if (auto ok = check_calibration_cancel(state_); !ok) return std::unexpected(ok.error());
    if (attempts_ < std::numeric_limits<std::uint32_t>::max()) ++attempts_;
    // The first twelve attempts add 0.07 each, up to 0.84; later ones move by 0.01 up to 0.97, so
    // the thirteenth shows 0.85. The second term also keeps a new search round from falling back
    // to the attempt count: after a failed verification at 0.92 the next candidate shows 0.93.
    progress_ = std::max(std::min(attempts_ * 0.07, 0.84), std::min(progress_ + 0.01, 0.97));
    store_calibration_status(state_, running_status("searching", progress_, n));
    return timed_run(n, /*inference=*/false);
  }

  std::expected<CalibrationAttemptResult, std::string> timed_run(std::uint32_t n, bool inference) {
    // Each run changes its own copy, so the layer count and test flag of one candidate never carry
    // over into the next.
    CalibrationRunRequest request = base_;
    request.layers = n;
    request.with_inference_test = inference;
    const auto started = std::chrono::steady_clock::now();
    auto result = start_calibration_engine(state_, request);
    // An error here means that the calibration ends, not that the candidate was judged, so no
    // candidate event is written for it.
    if (!result) return result;
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"gpu_layers", std::to_string(n)},
        {"phase", inference ? "inference" : "startup"},
        {"outcome", calibration_outcome_name(result->outcome)},
        {"reason", calibration_reason_name(result->reason)},
        {"duration_ms", std::to_string(ms)},
        {"offload_proven", result->observed_gpu_layers ? "true" : "false"}};
    // Optional measurements are left out of the event when absent, so a logged 0 is a real value.
    if (result->observed_gpu_layers) pairs.emplace_back("observed_gpu_layers", std::to_string(*result->observed_gpu_layers));
    if (result->exit_code) pairs.emplace_back("exit_code", std::to_string(*result->exit_code));
    if (result->http_status) pairs.emplace_back("http_status", std::to_string(*result->http_status));
    event("gpu-calibration-candidate", pairs);
    return result;
  }

  std::unexpected<std::string> unavailable() {
    finished({{"outcome", "unavailable"}, {"reason", "gpu-memory-pressure"}});
    return std::unexpected(std::string(kUnavailable));
  }

  void finished(std::vector<std::pair<std::string, std::string>> pairs) { event("gpu-calibration-finished", pairs); }

  void event(const char* name, std::vector<std::pair<std::string, std::string>> pairs) {
    // The vector is taken by value, so the model and version can be put in front without touching
    // the caller's pairs.
    pairs.insert(pairs.begin(), {{"model", model_}, {"version", version_}});
    state_.diagnostics->event(name, pairs);
  }

  AiState& state_;
  CalibrationRunRequest base_;
  std::string model_, version_;
  // Counts startup candidates across all search rounds; verification runs do not add to it.
  std::uint32_t attempts_ = 0;
  double progress_ = 0;
};

// Loads the pack, stops the engine, probes the backends and runs the search.
std::expected<std::uint32_t, std::string> calibrate_pack(AiState& state, const std::string& model_key,
                                                         const std::string& mode) {
  auto pack = load_installed_model(model_key);
  if (!pack) return std::unexpected(pack.error());
  auto budgets = load_ai_runtime_config();
  if (!budgets) return std::unexpected(budgets.error());
  // The pack, the budgets and this context check come before the engine is stopped, so a pack that
  // cannot hold the configured context is refused while the running server is still up.
  if (effective_context_length(*pack) < budgets->context_tokens) {
    return std::unexpected("AI_PACK_MODEL_CONTEXT_INCOMPATIBLE");
  }
  // A server left running could hold GPU memory that the test runs need. The caller has already
  // recorded whether one ran and brings it back afterwards.
  if (auto ok = stop_running_engine(state); !ok) return std::unexpected(ok.error());
  const auto [model, version] = model_and_version(pack->pack_version);
  state.diagnostics->event("gpu-calibration-started",
                           {{"model", model}, {"version", version}, {"maximum_gpu_layers", std::to_string(kAllLayers)}});
  auto folder = installed_pack_dir(model_key);
  if (!folder) return std::unexpected(folder.error());
  CalibrationRunRequest request;
  request.model_key = model_key;
  request.pack_version = pack->pack_version;
  request.context_tokens = budgets->context_tokens;
  request.parallel_slots = budgets->parallel_slots;
  // Each pair links a request field to the pack's relative path for it. The loop joins that path
  // to the pack folder and writes it through the pointer; the first path that fails to join ends
  // the calibration.
  for (auto [out, rel] : {std::pair{&request.server, &pack->server_path}, std::pair{&request.model, &pack->model_path},
                          std::pair{&request.projector, &pack->projector_path},
                          std::pair{&request.chat_template, &pack->template_path}}) {
    auto path = join_pack_path(*folder, *rel);
    if (!path) return std::unexpected(path.error());
    *out = *path;
  }
  // The flag carries kCancelled so that a cancel reported by the probe matches the text the
  // command tests for.
  auto probed = probe_backends(state, *pack, *folder, CancelFlag{&state.calibration_cancel, kCancelled});
  if (!probed) return std::unexpected(probed.error());
  const auto candidates = select_backend_candidates(*probed, mode);
  // Only the first candidate counts. The order of the tests matters: front() needs a non-empty
  // list, and the last test makes the device safe to dereference below.
  if (candidates.empty() || candidates.front().backend == "cpu" || !candidates.front().device) {
    return std::unexpected(kUnavailable);
  }
  request.device = *candidates.front().device;
  state.diagnostics->event("gpu-calibration-backend", {{"backend", mode}, {"device", request.device}});
  // Moves the request away, so the event above has to read the device first.
  Calibration calibration(state, std::move(request));
  return calibration.search_and_verify();
}

}  // namespace

Json calibration_status_to_json(const GpuCalibrationStatus& s) {
  // Generic because it serves both counts and text. It tests presence, so a count of 0 is written
  // as 0.
  const auto opt = [](const auto& v) { return v ? Json(*v) : Json(nullptr); };
  return Json{{"phase", s.phase},
              {"progress", s.progress},
              {"currentGpuLayers", opt(s.current_gpu_layers)},
              {"resultGpuLayers", opt(s.result_gpu_layers)},
              {"errorCode", opt(s.error_code)},
              {"running", s.running}};
}

GpuCalibrationStatus calibration_status_snapshot(AiState& state) {
  // Copying under the lock gives the polling page one whole record, never the phase of one update
  // with the progress of another.
  std::lock_guard guard(state.calibration_lock);
  return state.calibration_status;
}

void store_calibration_status(AiState& state, GpuCalibrationStatus status) {
  std::lock_guard guard(state.calibration_lock);
  state.calibration_status = std::move(status);
}

const char* calibration_outcome_name(CalibrationOutcome outcome) {
  switch (outcome) {
    case CalibrationOutcome::Stable: return "stable";
    case CalibrationOutcome::ReduceGpuLayers: return "reduce-gpu-layers";
    case CalibrationOutcome::Inconclusive: return "inconclusive";
  }
  // The switch has no default, so a compiler can warn about an enumerator without a case; this
  // return covers values outside the enum.
  return "inconclusive";
}

const char* calibration_reason_name(CalibrationReason reason) {
  switch (reason) {
    case CalibrationReason::Stable: return "stable";
    case CalibrationReason::GpuMemoryPressure: return "gpu-memory-pressure";
    case CalibrationReason::OffloadEvidenceMissing: return "offload-evidence-missing";
    case CalibrationReason::ProcessSpawnFailed: return "process-spawn-failed";
    case CalibrationReason::ProcessExited: return "process-exited";
    case CalibrationReason::ReadinessTimeout: return "readiness-timeout";
    case CalibrationReason::HealthClientFailed: return "health-client-failed";
    case CalibrationReason::InferenceTransportFailed: return "inference-transport-failed";
    case CalibrationReason::InferenceHttpFailed: return "inference-http-failed";
    case CalibrationReason::InferenceResponseInvalid: return "inference-response-invalid";
  }
  return "process-spawn-failed";
}

// Several reasons share a code, so the exact reason is found only in the diagnostic events. Memory
// pressure gives the same code as a search that found no count that runs.
std::string inconclusive_error_code(CalibrationReason reason) {
  switch (reason) {
    case CalibrationReason::GpuMemoryPressure: return kUnavailable;
    case CalibrationReason::OffloadEvidenceMissing: return "AI_GPU_CALIBRATION_EVIDENCE_MISSING";
    case CalibrationReason::ReadinessTimeout: return "AI_GPU_CALIBRATION_TIMEOUT";
    case CalibrationReason::InferenceTransportFailed:
    case CalibrationReason::InferenceHttpFailed: return "AI_GPU_CALIBRATION_HTTP_FAILED";
    case CalibrationReason::InferenceResponseInvalid: return "AI_GPU_CALIBRATION_RESPONSE_INVALID";
    case CalibrationReason::Stable:
    case CalibrationReason::ProcessSpawnFailed:
    case CalibrationReason::ProcessExited:
    case CalibrationReason::HealthClientFailed: return "AI_GPU_CALIBRATION_START_FAILED";
  }
  return "AI_GPU_CALIBRATION_START_FAILED";
}

// Relies on stability being monotonic: when a count runs, smaller ones are taken to run too and
// are not tried. With a bound of 999 and a true limit of 33, it tries 999, 499, 249, 124, 62, 31,
// 46, 38, 34, 32 and 33, then returns 33.
std::expected<GpuLayerSearchResult, std::string> search_gpu_layers(std::uint32_t upper,
                                                                   const CalibrationAttempt& attempt) {
  using Kind = GpuLayerSearchResult::Kind;
  auto first = attempt(upper);
  if (!first) return std::unexpected(first.error());
  if (first->outcome == CalibrationOutcome::Stable) return GpuLayerSearchResult{Kind::Found, upper};
  if (first->outcome == CalibrationOutcome::Inconclusive) return GpuLayerSearchResult{Kind::Inconclusive, 0, first->reason};
  // No smaller positive count is left to try. The test also keeps upper - 1 from wrapping when the
  // bound is 0.
  if (upper <= 1) return GpuLayerSearchResult{Kind::Unavailable};
  std::uint32_t lo = 1, hi = upper - 1;
  std::optional<std::uint32_t> best;
  while (lo <= hi) {
    const std::uint32_t mid = lo + (hi - lo) / 2;
    auto run = attempt(mid);
    if (!run) return std::unexpected(run.error());
    // Ends the search even when a stable count is already known, because such a run does not say
    // which half to continue in.
    if (run->outcome == CalibrationOutcome::Inconclusive) return GpuLayerSearchResult{Kind::Inconclusive, 0, run->reason};
    if (run->outcome == CalibrationOutcome::Stable) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;  // mid >= 1, so at worst 0, which ends the loop
    }
  }
  if (best) return GpuLayerSearchResult{Kind::Found, *best};
  return GpuLayerSearchResult{Kind::Unavailable};
}

std::expected<void, std::string> check_calibration_cancel(AiState& state) {
  // Stopping counts as a cancel, so a calibration ended by shutdown reports the same text as one
  // the user cancelled.
  if (state.calibration_cancel || state.stopping) return std::unexpected(kCancelled);
  return {};
}

std::expected<std::uint32_t, std::string> calibrate_gpu_layers(AiState& state, const std::string& model_key,
                                                               const std::string& mode) {
  // Snapshot: the engine (and its idle time), the selected pack and the GPU-layer setting.
  bool engine_recorded = false;
  std::uint64_t idle_minutes = 10;
  {
    std::lock_guard guard(state.engine_lock);
    if (state.engine) {
      engine_recorded = true;
      // A missing timeout means the server never unloads, which the minutes setting expresses as
      // 0.
      if (!state.engine->idle_timeout) {
        idle_minutes = 0;
      } else {
        const auto seconds = static_cast<std::uint64_t>(std::max<std::int64_t>(state.engine->idle_timeout->count(), 0));
        // Rounds up to whole minutes within 1 to 60: 90 seconds give 2 and 7200 give 60. A timeout
        // of 0 seconds becomes 1, since 0 minutes would mean never.
        idle_minutes = std::clamp<std::uint64_t>((seconds + 59) / 60, 1, 60);
      }
    }
  }
  std::optional<std::string> selected;
  LayerConfig layers;
  {
    std::lock_guard selected_guard(state.selected_lock);
    selected = state.selected_model_key;
    // Taken while selected_lock is still held, so both values belong to one moment. Code that
    // needs both locks must take them in this order, or two threads can deadlock.
    std::lock_guard settings_guard(state.settings_lock);
    layers = state.layer_setting;
  }

  // Starts as an error because a default-constructed expected would be a success with 0 layers.
  std::expected<std::uint32_t, std::string> result = std::unexpected(std::string("AI_GPU_CALIBRATION_TASK_FAILED:"));
  try {
    result = calibrate_pack(state, model_key, mode);
  } catch (const std::exception& e) {
    result = std::unexpected(std::string("AI_GPU_CALIBRATION_TASK_FAILED:") + e.what());
  } catch (...) {
    result = std::unexpected(std::string("AI_GPU_CALIBRATION_TASK_FAILED:unknown"));
  }

  // Restore, on every path.
  {
    // The selection and the layer setting go back before the engine restarts, since the restart is
    // given only the state and the idle minutes.
    std::lock_guard guard(state.selected_lock);
    state.selected_model_key = selected;
  }
  {
    std::lock_guard guard(state.settings_lock);
    state.layer_setting = layers;
  }
  std::optional<std::string> restore_error;
  // The cancel flag is read again here, so a cancel that arrives after the search has finished
  // still leaves the engine down, with the status reset to match.
  if (!engine_recorded || state.calibration_cancel) {
    reset_status_after_stop(state);
  } else {
    try {
      if (auto ok = ensure_engine_running(state, idle_minutes); !ok) restore_error = ok.error();
    } catch (const std::exception& e) {
      restore_error = std::string("AI_ENGINE_TASK_FAILED:") + e.what();
    }
  }
  // The calibration's own error comes first. When the search succeeded but the restart failed, the
  // restart error is returned in place of the count.
  if (!result) return result;
  if (restore_error) return std::unexpected(*restore_error);
  return result;
}

CommandResult local_ai_calibrate_gpu_layers(const std::optional<std::string>& backend, const std::string& model_key,
                                            AiState& state) {
  if (state.stopping) return std::unexpected("AI_ENGINE_STOPPED");
  // The exchange tests and sets in one step, so of two simultaneous calls just one goes on and the
  // other is told it is busy.
  if (state.calibration_busy.exchange(true)) return std::unexpected("AI_GPU_CALIBRATION_BUSY");
  // Cleared only after the busy flag is won, so a refused second call cannot wipe out a cancel
  // meant for the running calibration.
  state.calibration_cancel = false;
  // Stopping may have been set since the first test, and the clear above may have erased a cancel
  // that came with it. This second look puts the cancel back and releases the busy flag.
  if (state.stopping) {
    state.calibration_cancel = true;
    state.calibration_busy = false;
    return std::unexpected("AI_ENGINE_STOPPED");
  }
  auto result = calibrate_gpu_layers(state, model_key, backend.value_or("vulkan"));
  state.calibration_busy = false;
  if (result) {
    GpuCalibrationStatus done;
    done.phase = "completed";
    done.progress = 1.0;
    done.current_gpu_layers = *result;
    done.result_gpu_layers = *result;
    store_calibration_status(state, done);
    return calibration_status_to_json(done);
  }
  GpuCalibrationStatus failed;
  // A cancel leaves the error code in the status absent, although the command still returns the
  // cancel text as its error.
  if (result.error() == kCancelled) {
    failed.phase = "cancelled";
  } else {
    failed.phase = "error";
    failed.error_code = result.error();
  }
  store_calibration_status(state, failed);
  return std::unexpected(result.error());
}

CommandResult local_ai_get_gpu_calibration_status(AiState& state) {
  return calibration_status_to_json(calibration_status_snapshot(state));
}

CommandResult local_ai_cancel_gpu_calibration(AiState& state) {
  // Only raises the flag and does not wait, so the returned snapshot can still show a running
  // calibration, which ends at its next cancel check. With none running, the flag is cleared by
  // the next start.
  state.calibration_cancel = true;
  return calibration_status_to_json(calibration_status_snapshot(state));
}

}  // namespace nestkeep::local_ai
