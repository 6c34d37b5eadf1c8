// The shell's commands: settings, external links, quit, the start-up document
// and the page's open document.
// Adding a command: one entry here and one line in web/bridge/commands.ts.
#include "shell/shell_catalogue.h"
#include "shell/shell_commands.h"

namespace nestkeep::shell {
namespace {

using namespace bridge;
using A = const CommandArgs&;
using C = CommandContext&;

constexpr CatalogueEntry kEntries[] = {
    {"read_app_settings", CommandKind::Sync, [](A, C) { return read_app_settings(); }},
    {"save_app_settings", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(content, command_arg_string(a, "content"));
       return save_app_settings(c.app, content);
     }},
    {"open_external_url", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(url, command_arg_string(a, "url"));
       return open_external_url(c.app, url);
     }},
    {"quit_app", CommandKind::Sync, [](A, C c) { return quit_app(c.app); }},
    {"startup_vorevi_file", CommandKind::Sync, [](A, C c) { return startup_vorevi_file(c.app, c.command_line); }},
    {"note_open_document", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       return note_open_document(c.app, path);
     }},
};

}  // namespace

bridge::CatalogueSlice shell_catalogue() { return kEntries; }

}  // namespace nestkeep::shell
