// The updater's commands.
// Adding a command: one entry here and one line in web/bridge/commands.ts.
#include "update/update_catalogue.h"

#include "update/update_commands.h"

namespace nestkeep::update {
namespace {

using namespace bridge;
using A = const CommandArgs&;
using C = CommandContext&;

constexpr CatalogueEntry kEntries[] = {
    // Waits on the update service: on the network threads, bounded by the
    // connect and stall time-outs.
    {"check_application_update", CommandKind::Network, [](A, C) -> CommandResult { return check_application_update(); }},
    {"install_application_update", CommandKind::Async,
     [](A a, C c) -> CommandResult {
       NK_ARG(rid, command_arg_u64(a, "rid"));
       NK_ARG(channel, command_arg_string(a, "channel"));
       return install_application_update(rid, channel, c.app);
     }},
    {"release_application_update", CommandKind::Sync,
     [](A a, C) -> CommandResult {
       NK_ARG(rid, command_arg_u64(a, "rid"));
       return release_application_update(rid);
     }},
};

}  // namespace

bridge::CatalogueSlice update_catalogue() { return kEntries; }

}  // namespace nestkeep::update
