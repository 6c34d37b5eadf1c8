#pragma once
// The one managed local-AI state shared by the engine, packs and assistant.
#include <memory>

namespace nestkeep::local_ai {
struct AiState;
std::shared_ptr<AiState> new_ai_state();
// Stops the running engine and every registered child process; only the
// first call in the process does anything.
void stop_all_engines_on_exit(AiState& state);
}  // namespace nestkeep::local_ai
