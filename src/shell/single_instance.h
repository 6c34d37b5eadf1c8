#pragma once
// Hand-off of a document path to an instance that already runs.
#include <optional>
#include <string>
#include <vector>

#include "shell/app_handle.h"

namespace nestkeep::shell {
// The first argument after the program's name whose extension is the document extension.
std::optional<std::string> startup_file_argument(const std::vector<std::string>& command_line);
// True when a running instance accepted the path ("OK").
bool hand_off_to_running_instance(const std::string& path);
// Binds the loopback listener and starts its accept thread; false when the port is taken.
bool start_single_instance_listener(AppHandle& app);
}  // namespace nestkeep::shell
