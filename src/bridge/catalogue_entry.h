#pragma once
// One entry of the command catalogue. Each feature folder declares its own
// slice of entries (`files/file_catalogue.cpp`, `mcp/mcp_catalogue.cpp`, ...);
// the shell joins the slices into the catalogue the dispatcher serves.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/app_handle.h"
#include "bridge/command_args.h"
#include "bridge/command_result.h"

// The state objects a body may use are owned by the shell; an entry only
// names them.
namespace nestkeep::files {
class EncryptionSessions;
}
namespace nestkeep::mcp {
struct McpServerState;
}
namespace nestkeep::local_ai {
struct AiState;
}

namespace nestkeep::bridge {

// What a command body receives besides its decoded arguments.
struct CommandContext {
  AppHandle& app;
  files::EncryptionSessions& sessions;
  mcp::McpServerState& mcp;
  local_ai::AiState& ai;
  // The process's command line (program name first).
  const std::vector<std::string>& command_line;
};

// Sync: one at a time, in arrival order, on the dispatcher's thread.
// Network: synchronous for the page, but waits on an outside service: runs on
// the dispatcher's network threads, side by side, so that a stalled request
// holds up no other command.
// Async: on the worker pool.
enum class CommandKind { Sync, Network, Async };

// Marks an entry whose arguments carry a secret (a password): its call text
// and parsed arguments are wiped once the body has run.
inline constexpr bool kCarriesSecret = true;

// The member of a document save's arguments that holds the document's Base64.
inline constexpr std::string_view kContentMember = "contentBase64";

struct CatalogueEntry {
  std::string_view name;
  CommandKind kind;
  CommandResult (*run)(const CommandArgs& args, CommandContext& ctx);
  bool carries_secret = false;
  // A top-level member of the arguments that the body also takes as the
  // bytes its text stands for (a binary value), which is how a transport
  // that received canonical Base64 as bytes hands it on; for every other
  // entry and member the transport puts back the very text.
  std::string_view bytes_member = {};
};

using CatalogueSlice = std::span<const CatalogueEntry>;

}  // namespace nestkeep::bridge

// Decodes one argument inside an entry's body; the first failure rejects the
// call and the body never runs.
#define NK_ARG(var, expr)                                                        \
  auto var##_decoded = (expr);                                                   \
  if (!var##_decoded) return std::unexpected(std::move(var##_decoded.error())); \
  auto& var = *var##_decoded
