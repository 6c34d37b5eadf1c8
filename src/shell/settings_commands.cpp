// The page's settings commands: the file's text as stored, and whole-document
// saves that keep the stored window placement.
#include "shell/interface_language.h"
#include "shell/settings_store.h"
#include "shell/shell_commands.h"

namespace nestkeep::shell {

CommandResult read_app_settings() {
  auto text = read_settings_locked(settings_store());
  if (!text) return std::unexpected(text.error());
  if (!*text) return Json(nullptr);
  return Json(std::move(**text));
}

CommandResult save_app_settings(const std::string& content) {
  if (auto saved = store_app_settings(settings_store(), content); !saved) return std::unexpected(saved.error());
  return Json(nullptr);
}

CommandResult save_app_settings(bridge::AppHandle& app, const std::string& content) {
  auto saved = save_app_settings(content);
  if (!saved) return saved;
  if (auto tag = interface_language_from_settings(content)) app.set_interface_language(*tag);
  return saved;
}

}  // namespace nestkeep::shell
