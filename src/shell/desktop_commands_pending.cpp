// Placeholders until the desktop commands land.
#include "shell/shell_commands.h"

namespace nestkeep::shell {
CommandResult open_external_url(AppHandle&, const std::string&) { return std::unexpected(kNotImplemented); }
CommandResult quit_app(AppHandle& app) {
  app.request_exit(0);
  return Json(nullptr);
}
CommandResult startup_vorevi_file(const AppState&) { return std::unexpected(kNotImplemented); }
}  // namespace nestkeep::shell
