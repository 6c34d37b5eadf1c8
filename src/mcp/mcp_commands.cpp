/*
 * Runs the page's MCP commands against one shared server state and returns failures as error text.
 * Status, renew and revoke answer with a freshly built status. Mutexes are held in short blocks
 * and released before build_mcp_server_status runs, because that function takes clients_mutex
 * itself and would otherwise lock it twice on one thread.
 */
#include "mcp/mcp_commands.h"

#include "mcp/mcp_clients.h"
#include "mcp/mcp_config.h"
#include "mcp/mcp_jsonrpc.h"
#include "mcp/mcp_server.h"
#include "mcp/mcp_token.h"

namespace nestkeep::mcp {

std::shared_ptr<McpServerState> new_mcp_server_state() { return std::make_shared<McpServerState>(); }

CommandResult configure_mcp_server(bridge::AppHandle& app, const McpNativeConfig& config, McpServerState& state) {
  auto decoded = decode_mcp_config(config.value);
  if (!decoded) {
    return std::unexpected(bridge::invalid_args_text("config", "configure_mcp_server", decoded.error()));
  }
  return configure_mcp(app, *decoded, state);
}

CommandResult get_mcp_server_status(McpServerState& state) { return build_mcp_server_status(state); }

CommandResult get_mcp_client_configuration(McpServerState& state) {
  auto status = build_mcp_server_status(state);
  if (!status) return std::unexpected(status.error());
  // A null endpoint is how the status says that no server is running.
  if ((*status)["endpoint"].is_null()) return std::unexpected("mcp_server_not_running");
  std::string token;
  {
    std::lock_guard lock(state.token_mutex);
    token = state.access_token;
  }
  return Json(mcp_client_configuration_text((*status)["endpoint"].get<std::string>(), token));
}

CommandResult renew_mcp_access_token(McpServerState& state) {
  auto token = generate_mcp_token();
  if (!token) return std::unexpected(token.error());
  // The file is written before the token in memory changes: if writing fails, the old token stays
  // in force and the client list is kept.
  if (auto written = write_mcp_token_file(*token); !written) return std::unexpected(written.error());
  {
    std::lock_guard lock(state.token_mutex);
    state.access_token = *token;
  }
  {
    std::lock_guard lock(state.clients_mutex);
    state.clients.clear();
  }
  return build_mcp_server_status(state);
}

CommandResult revoke_mcp_connections(McpServerState& state) {
  {
    std::lock_guard lock(state.clients_mutex);
    // This empties the list and leaves the token as it is, so a client that sends another counted
    // request appears again, starting from 1.
    state.clients.clear();
  }
  return build_mcp_server_status(state);
}

CommandResult complete_mcp_request(const std::string& request_key, const Json& response, McpServerState& state) {
  if (auto done = complete_pending_request(state, request_key, response); !done) return std::unexpected(done.error());
  return Json(nullptr);
}

}  // namespace nestkeep::mcp
