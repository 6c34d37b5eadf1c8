#pragma once
// Lifecycle of the listener: configure_mcp_server is the only operation that
// starts, stops or reconfigures it. The listener thread accepts connections
// and reads their heads itself, all at once with one poll (5 s between
// bytes, 10 s for the whole head); a connection whose head passes the access
// checks (the token among them) goes to the workers that serve requests,
// every other one to workers of its own that only answer refusals, so
// connections without a valid token never hold back one that has one.
#include <expected>

#include "mcp/mcp_server_state.h"
#include "platform/unique_fd.h"
#include "bridge/app_handle.h"

namespace nestkeep::mcp {

// Checks and applies the configuration; the result is McpServerStatus or an
// error code. A failed bind is not an error of the call: it shows as the
// status's errorCode ("port_in_use" or "server_start_failed").
std::expected<Json, std::string> configure_mcp(bridge::AppHandle& app, const McpConfig& config, McpServerState& state);

}  // namespace nestkeep::mcp
