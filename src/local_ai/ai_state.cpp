/*
 * Creates the shared AI state and gives locked access to its status, selected model key and idle
 * minutes. Values are handed out as copies, so no caller holds a mutex afterwards. The manifest
 * read works from such a copy of the key, which keeps file access outside the lock, and the reset
 * after a stop builds its status on that read.
 */
#include "local_ai/ai_state_members.h"

#include "local_ai/pack_paths.h"

namespace nestkeep::local_ai {

std::shared_ptr<AiState> new_ai_state() {
  auto state = std::make_shared<AiState>();
  // Only possible once the shared_ptr exists. The pointer is weak, so it forms no ownership cycle.
  state->self = state;
  auto root = local_ai_root_dir();
  state->diagnostics = std::make_shared<DiagnosticLogger>(root ? *root : std::string());
  return state;
}

void stop_all_engines_on_exit(AiState& state) { stop_all_children(state, "application-exit"); }

void store_ai_status(AiState& state, AiStatus status) {
  std::lock_guard guard(state.status_lock);
  state.status = std::move(status);
}

AiStatus clone_ai_status(AiState& state) {
  std::lock_guard guard(state.status_lock);
  return state.status;
}

std::unexpected<std::string> fail_with_status(AiState& state, const std::string& code) {
  AiStatus s = new_status_with_phase("error");
  s.error_code = code;
  store_ai_status(state, std::move(s));
  return std::unexpected(code);
}

std::uint64_t requested_idle_minutes(AiState& state) {
  std::lock_guard guard(state.settings_lock);
  // A stored 0 is a set value and comes back as 0; the 10 applies only while nothing was stored.
  return state.idle_unload_minutes.value_or(10);
}

std::optional<std::string> selected_model_key(AiState& state) {
  std::lock_guard guard(state.selected_lock);
  return state.selected_model_key;
}

std::expected<PackDescriptor, std::string> read_selected_manifest(AiState& state) {
  auto key = selected_model_key(state);
  if (!key) return std::unexpected("AI_PACK_MISSING");
  auto folder = installed_pack_dir(*key);
  if (!folder) return std::unexpected("AI_PACK_MISSING");
  return read_pack_manifest(*folder + "/manifest.json");
}

AiStatus reset_status_after_stop(AiState& state) {
  auto pack = read_selected_manifest(state);
  AiStatus s = pack ? status_for_pack("installed", *pack) : new_status_with_phase("absent");
  store_ai_status(state, s);
  return s;
}

}  // namespace nestkeep::local_ai
