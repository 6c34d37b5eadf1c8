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

enum class CommandKind { Sync, Async };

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
