// The MCP server commands.
// Adding a command: one entry here and one line in web/bridge/commands.ts.
#include "mcp/mcp_catalogue.h"
#include "mcp/mcp_commands.h"

namespace nestkeep::mcp {
namespace {

using namespace bridge;
using A = const CommandArgs&;
using C = CommandContext&;

// The lambdas capture nothing: app and server state arrive through the context at call time, so
// the table can be a constant.
constexpr CatalogueEntry kEntries[] = {
    {"configure_mcp_server", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(config, command_arg_record<McpNativeConfig>(a, "config"));
       return configure_mcp_server(c.app, config, c.mcp);
     }},
    {"get_mcp_server_status", CommandKind::Sync, [](A, C c) { return get_mcp_server_status(c.mcp); }},
    {"get_mcp_client_configuration", CommandKind::Sync,
     [](A, C c) { return get_mcp_client_configuration(c.mcp); }},
    {"renew_mcp_access_token", CommandKind::Sync, [](A, C c) { return renew_mcp_access_token(c.mcp); }},
    {"revoke_mcp_connections", CommandKind::Sync, [](A, C c) { return revoke_mcp_connections(c.mcp); }},
    {"complete_mcp_request", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       // The text must match the sender's spelling, which is requestKey here although the C++
       // parameter is request_key.
       NK_ARG(key, command_arg_string(a, "requestKey"));
       NK_ARG(response, command_arg_json(a, "response"));
       return complete_mcp_request(key, response, c.mcp);
     }},
};

}  // namespace

// kEntries has static storage, so a slice that refers to it stays valid after this returns.
bridge::CatalogueSlice mcp_catalogue() { return kEntries; }

}  // namespace nestkeep::mcp
