// Placeholder until the local-AI engine lands: no engine can run yet.
#include <atomic>

#include "local_ai/ai_state.h"

namespace nestkeep::local_ai {
struct AiState {
  std::atomic<bool> exit_done{false};
};
std::shared_ptr<AiState> new_ai_state() { return std::make_shared<AiState>(); }
void stop_all_engines_on_exit(AiState& state) { state.exit_done.exchange(true); }
}  // namespace nestkeep::local_ai
