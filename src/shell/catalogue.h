#pragma once
// The command catalogue: every command the page may call, its kind, and the
// wrapper that decodes its arguments in order and runs its body.
#include <functional>
#include <span>
#include <string_view>

#include "shell/app_state.h"
#include "shell/command_args.h"
#include "shell/command_result.h"

namespace nestkeep::shell {

// Sync: one at a time, in arrival order, on the dispatcher's thread.
// Network: synchronous for the page, but waits on an outside service: runs on
// the dispatcher's network threads, side by side, so that a stalled request
// holds up no other command.
// Async: on the worker pool.
enum class CommandKind { Sync, Network, Async };

struct CatalogueEntry {
  std::string_view name;
  CommandKind kind;
  CommandResult (*run)(const CommandArgs& args, CommandContext& ctx);
};

// All entries, in the catalogue's order.
std::span<const CatalogueEntry> command_catalogue();
// Exact, case-sensitive lookup; nullptr for a name outside the catalogue.
const CatalogueEntry* find_command(std::string_view name);

}  // namespace nestkeep::shell
