#pragma once
// Texts of the document dialogs, in the languages the dialogs speak. They are
// plain ASCII, without accents.
#include <optional>
#include <string>
#include <string_view>

namespace nestkeep::platform {

// "fr", "en", "de", "it", "hr", "lt", "es", "pt", "nl", "pl".
bool is_dialog_locale(std::string_view locale);

// The dialog locale named by the settings file's text: its `locale` member
// when that is exactly one of the dialog locales, else "en" (also for no
// file, an unreadable or unparsable one).
std::string dialog_locale_from_settings(const std::optional<std::string>& settings_text);

// The text for a key in a locale; an unknown locale uses English, an unknown
// key gives "". Keys: "open_title", "save_title", "all_files" (a filter row:
// description, "|", pattern), and "replace_question" (asked before a save
// replaces a file whose name only got its extension from the dialog;
// "{name}" stands for the file name).
std::string dialog_text(std::string_view locale, std::string_view key);

}  // namespace nestkeep::platform
