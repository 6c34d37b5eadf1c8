// Placeholder until the MCP endpoint lands.
#include "mcp/mcp_server_state.h"

namespace nestkeep::mcp {
struct McpServerState {};
std::shared_ptr<McpServerState> new_mcp_server_state() { return std::make_shared<McpServerState>(); }
}  // namespace nestkeep::mcp
