#pragma once
// The command catalogue: every command the page may call, joined from the
// slices that the feature folders declare (shell, files, ostrel, mcp,
// local_ai, in this order).
#include <span>
#include <string_view>

#include "bridge/catalogue_entry.h"

namespace nestkeep::shell {

using bridge::CatalogueEntry;
using bridge::CommandKind;

// All entries, in the catalogue's order.
std::span<const CatalogueEntry> command_catalogue();
// Exact, case-sensitive lookup; nullptr for a name outside the catalogue.
const CatalogueEntry* find_command(std::string_view name);

}  // namespace nestkeep::shell
