// Bodies of the engine commands.
#include <exception>

#include "local_ai/ai_commands.h"
#include "local_ai/ai_state_members.h"
#include "local_ai/engine.h"
#include "local_ai/hardware_tier.h"
#include "local_ai/pack_install.h"
#include "local_ai/pack_paths.h"

namespace nestkeep::local_ai {

// Answers the engine commands with JSON or an error text, leaving the work to the engine, pack and
// hardware functions. A start checks its arguments, stops a running engine whose settings no
// longer match, stores the new settings and then starts or reuses a server from them. The settings
// and the engine slot have separate locks, and the two are not held together here. A status
// request first unloads an engine that has been idle too long, so the answer reflects the unload.
CommandResult ai_get_status(AiState& state) {
  if (auto ok = stop_engine_if_idle(state); !ok) return std::unexpected(ok.error());
  return status_to_json(clone_ai_status(state));
}

CommandResult ai_stop_engine(AiState& state) {
  state.diagnostics->event("engine-stopping", {{"reason", "explicit"}});
  if (auto ok = stop_running_engine(state); !ok) return std::unexpected(ok.error());
  return status_to_json(reset_status_after_stop(state));
}

CommandResult ai_start_engine(const std::optional<BackendConfig>& backend_config, std::uint64_t idle_unload_minutes,
                              const std::string& model_key, const std::string& gpu_layers_mode,
                              std::uint32_t gpu_layers, std::optional<std::uint32_t> micro_batch_tokens,
                              AiState& state) {
  try {
    if (state.calibration_busy) return std::unexpected("AI_GPU_CALIBRATION_BUSY");
    auto layers = validate_layer_config(gpu_layers_mode, gpu_layers);
    if (!layers) return std::unexpected(layers.error());
    // Both 32 and 2048 are accepted. Without a value, the pack's profile or else the server
    // decides.
    if (micro_batch_tokens && (*micro_batch_tokens < 32 || *micro_batch_tokens > 2048)) {
      return std::unexpected("AI_ENGINE_MICRO_BATCH_INVALID");
    }
    BackendConfigValue config = default_backend_config(*layers);
    if (backend_config) {
      auto decoded = decode_backend_config(backend_config->value);
      if (!decoded) return std::unexpected("invalid args `backendConfig` for command `ai_start_engine`: " + decoded.error());
      config = *decoded;
    }
    if (auto ok = validate_backend_config(config); !ok) return std::unexpected(ok.error());
    bool changed;
    {
      // A first start counts as a change, since there is no earlier request to compare with.
      std::lock_guard guard(state.settings_lock);
      changed = !state.requested_backend || !backend_config_equals(*state.requested_backend, config);
    }
    if (changed) {
      if (auto ok = stop_running_engine(state); !ok) return std::unexpected(ok.error());
    }
    {
      std::lock_guard guard(state.settings_lock);
      // Stored after the stop, so if that fails the old request stays and the next call sees the
      // change again.
      state.requested_backend = config;
    }
    std::optional<std::uint32_t> running_layers;
    std::optional<std::uint32_t> running_micro;
    bool running = false;
    {
      std::lock_guard guard(state.engine_lock);
      if (state.engine) {
        running = true;
        running_layers = state.engine->configured_layers;
        running_micro = state.engine->micro_batch;
      }
    }
    // For the model already selected, a running engine is kept unless its layer count or
    // micro-batch differs. No micro-batch and 512 count as different, since an empty optional does
    // not equal a value.
    if (selected_model_key(state) == model_key) {
      if (running && (running_layers != gpu_layers || running_micro != micro_batch_tokens)) {
        if (auto ok = stop_running_engine(state); !ok) return std::unexpected(ok.error());
      }
    } else if (auto ok = select_model_for_engine(state, model_key); !ok) {
      return std::unexpected(ok.error());
    }
    {
      std::lock_guard guard(state.settings_lock);
      // `ensure_engine_running` reads the layers and the micro-batch from the state, so they must
      // be stored before it is called.
      state.layer_setting = *layers;
      state.micro_batch = micro_batch_tokens;
      state.idle_unload_minutes = idle_unload_minutes;
    }
    // A cancel left over from earlier work would otherwise end this start. A shutdown is not
    // undone by this, as it also sets `stopping`.
    state.generation_cancel = false;
    if (auto ok = ensure_engine_running(state, idle_unload_minutes); !ok) return std::unexpected(ok.error());
    return status_to_json(clone_ai_status(state));
  } catch (const std::exception& e) {
    return std::unexpected(std::string("AI_ENGINE_TASK_FAILED:") + e.what());
  }
}

CommandResult local_ai_get_backend_availability(const std::string& model_key, AiState& state) {
  try {
    auto pack = load_installed_model(model_key);
    if (!pack) return std::unexpected(pack.error());
    auto folder = installed_pack_dir(model_key);
    if (!folder) return std::unexpected(folder.error());
    // Without a cancel flag, the probe ends when the child exits, at its time limit or at
    // shutdown.
    auto list = probe_backends(state, *pack, *folder, std::nullopt);
    if (!list) return std::unexpected(list.error());
    return availability_to_json(*list);
  } catch (...) {
    return std::unexpected("AI_BACKEND_PROBE_FAILED");
  }
}

CommandResult local_ai_get_hardware_recommendation() {
  // Adapts the platform's error to the plain text that the recommendation expects from its
  // callback.
  auto r = hardware_recommendation([]() -> std::expected<std::vector<platform::GpuAdapter>, std::string> {
    auto adapters = platform::list_gpu_adapters();
    if (!adapters) return std::unexpected(std::move(adapters.error().message));
    return std::move(*adapters);
  });
  if (!r) return std::unexpected(r.error());
  return recommendation_to_json(*r);
}

}  // namespace nestkeep::local_ai
