// Placeholders until the settings store lands.
#include "shell/shell_commands.h"

namespace nestkeep::shell {
CommandResult read_app_settings() { return std::unexpected(kNotImplemented); }
CommandResult save_app_settings(const std::string&) { return std::unexpected(kNotImplemented); }
}  // namespace nestkeep::shell
