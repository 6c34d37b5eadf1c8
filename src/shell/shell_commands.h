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
// Saves, and hands a supported locale of the saved settings to the web view.
CommandResult save_app_settings(bridge::AppHandle& app, const std::string& content);
CommandResult open_external_url(bridge::AppHandle& app, const std::string& url);
CommandResult quit_app(bridge::AppHandle& app);
// The document named on the command line, read as read_vorevi_file does; null when none.
CommandResult startup_vorevi_file(const std::vector<std::string>& command_line);
// The same, except on a page restarted after its web process ended: the
// document that was open then (null when none was).
CommandResult startup_vorevi_file(bridge::AppHandle& app, const std::vector<std::string>& command_line);
// The page's open document changed: its path, or "" for none (or one never saved).
CommandResult note_open_document(bridge::AppHandle& app, const std::string& path);
}  // namespace nestkeep::shell
