#pragma once
// Bodies of the shell's own commands.
#include <optional>
#include <string>
#include <vector>

#include "bridge/app_handle.h"
#include "bridge/command_result.h"

namespace nestkeep::shell {
// The settings file's text, or null when there is none.
CommandResult read_app_settings();
CommandResult save_app_settings(const std::string& content);
CommandResult open_external_url(bridge::AppHandle& app, const std::string& url);
CommandResult quit_app(bridge::AppHandle& app);
// The document named on the command line, read as read_vorevi_file does; null when none.
CommandResult startup_vorevi_file(const std::vector<std::string>& command_line);
}  // namespace nestkeep::shell
