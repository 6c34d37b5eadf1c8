#pragma once
// The managed state objects, registered once in this order at start-up, and
// what a command body receives besides its decoded arguments.
#include <memory>
#include <string>
#include <vector>

#include "files/encryption_sessions.h"
#include "local_ai/ai_state.h"
#include "mcp/mcp_server_state.h"
#include "bridge/catalogue_entry.h"

namespace nestkeep::shell {

struct AppState {
  files::EncryptionSessions sessions;
  std::shared_ptr<mcp::McpServerState> mcp = mcp::new_mcp_server_state();
  std::shared_ptr<local_ai::AiState> ai = local_ai::new_ai_state();
  // The process's command line (program name first); read by the start-up
  // document command.
  std::vector<std::string> command_line;
};

// The context of every command body: the application and these state objects.
inline bridge::CommandContext command_context(AppState& state, bridge::AppHandle& app) {
  return bridge::CommandContext{app, state.sessions, *state.mcp, *state.ai, state.command_line};
}

}  // namespace nestkeep::shell
