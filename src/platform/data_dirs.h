#pragma once
// Per-user folders: $LOCALAPPDATA, else $XDG_DATA_HOME, else ~/.local/share.
#include <expected>
#include <string>

#include "platform/file_error.h"

namespace nestkeep::platform {
std::string local_app_data_dir();
// <data>/Programs/Nestkeep (settings, MCP token, logs).
std::string nestkeep_app_dir();
// The settings file: settings.json in nestkeep_app_dir().
std::string settings_file_path();
// <data>/Programs/Corvane/Local-AI (model packs, local-AI logs).
std::string local_ai_dir();
// <data>/Programs/Nestkeep/WebView: what the web view keeps (its Data and
// Cache folders), never in a folder of its own choosing.
std::string web_view_dir();
// Creates the folder and its parents with mode 0700 where missing.
[[nodiscard]] std::expected<void, FileError> ensure_private_dir(const std::string& path);
// Gives the folder and every folder below it mode 0700 (a library that makes
// its own subfolders with wider modes, such as the web view's, keeps them
// open to no one else). Links are not followed; files keep their modes.
// Best effort: a folder that cannot be changed is skipped.
void restrict_folder_tree_to_owner(const std::string& path);
}  // namespace nestkeep::platform
