// The engine slot shared by starts that run at once: each start stops only its
// own server, and a start that finds another start's server of the same
// profile still coming up waits for it instead of answering early.
#include <thread>

#include "local_ai/ai_state_members.h"
#include "local_ai/engine.h"

namespace nestkeep::local_ai {

void stop_engine_of(AiState& state, const std::shared_ptr<RegisteredChild>& child) {
  std::optional<EngineProcess> taken;
  {
    std::lock_guard guard(state.engine_lock);
    if (child && state.engine && state.engine->process.child() == child) taken.swap(state.engine);
  }
  taken.reset();  // ends the registration, which stops the server
}

std::expected<bool, std::string> reuse_recorded_engine(AiState& state, const PackRuntimeProfile& profile,
                                                       std::uint64_t idle_minutes) {
  // Another start is bounded by its own readiness and device waits; this one
  // waits a little longer than those before it gives up.
  const int limit = state.timings.readiness_polls + 100;
  for (int poll = 0;; ++poll) {
    {
      std::lock_guard guard(state.engine_lock);
      // Only a server of ours that still runs is reused; one that ended (killed
      // from outside, crashed) is taken out, which reaps it, and started anew.
      if (state.engine) {
        auto gone = poll_engine_exit(*state.engine->process.child());
        if (!gone || *gone) {
          std::optional<EngineProcess> dead;
          dead.swap(state.engine);
        }
      }
      if (!state.engine || !(state.engine->profile == profile)) return false;
      if (state.engine->ready) {
        state.engine->idle_timeout = idle_timeout_from_minutes(idle_minutes);
        state.diagnostics->event("engine-reused");
        return true;
      }
    }
    if (state.stopping) return std::unexpected("AI_ENGINE_STOPPED");
    if (state.generation_cancel) return std::unexpected("AI_GENERATION_CANCELLED");
    if (poll >= limit) return std::unexpected("AI_ENGINE_START_TIMEOUT");
    std::this_thread::sleep_for(state.timings.readiness_interval);
  }
}

bool mark_engine_ready(AiState& state, const std::shared_ptr<RegisteredChild>& child, AiStatus ready) {
  std::lock_guard guard(state.engine_lock);
  if (!child || !state.engine || state.engine->process.child() != child) return false;
  state.engine->ready = true;
  // Stored under the slot's lock, so that a start waiting for this server reads "ready" once it sees it ready.
  store_ai_status(state, std::move(ready));
  return true;
}

}  // namespace nestkeep::local_ai
