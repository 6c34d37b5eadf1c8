// Placeholder until the single-instance hand-off lands: every start is a full instance.
#include "shell/single_instance.h"

namespace nestkeep::shell {
std::optional<std::string> startup_file_argument(const std::vector<std::string>&) { return std::nullopt; }
bool hand_off_to_running_instance(const std::string&) { return false; }
bool start_single_instance_listener(AppHandle&) { return false; }
}  // namespace nestkeep::shell
