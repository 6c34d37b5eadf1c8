#pragma once
// Shared state of the local MCP endpoint.
#include <memory>

namespace nestkeep::mcp {
struct McpServerState;
// Nothing configured, nothing started.
std::shared_ptr<McpServerState> new_mcp_server_state();
}  // namespace nestkeep::mcp
