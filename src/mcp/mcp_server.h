#pragma once
// Lifecycle of the listener: configure_mcp_server is the only operation that
// starts, stops or reconfigures it; the accept loop hands each connection to
// its own thread, which reads one request, answers it and closes.
#include <expected>

#include "mcp/mcp_server_state.h"
#include "platform/unique_fd.h"
#include "bridge/app_handle.h"

namespace nestkeep::mcp {

// Checks and applies the configuration; the result is McpServerStatus or an
// error code. A failed bind is not an error of the call: it shows as the
// status's errorCode ("port_in_use" or "server_start_failed").
std::expected<Json, std::string> configure_mcp(bridge::AppHandle& app, const McpConfig& config, McpServerState& state);

// The body of one connection thread.
void handle_mcp_connection(platform::UniqueFd connection, bridge::AppHandle& app,
                           const std::shared_ptr<McpServerState>& state);

}  // namespace nestkeep::mcp
