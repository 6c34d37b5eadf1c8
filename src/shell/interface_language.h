#pragma once
// The interface language as the web view takes it: the settings' locale code
// ("de") as its BCP 47 tag ("de-DE"), the same tags as the page's formatters.
#include <optional>
#include <string>
#include <string_view>

namespace nestkeep::shell {

// The tag of one of the fourteen locale codes; nothing for any other text.
std::optional<std::string> interface_language_tag(std::string_view locale);

// The tag of the settings file's "locale"; nothing when the text is not a
// settings object or holds no supported locale (the page then follows the
// system's language, and so does the web view).
std::optional<std::string> interface_language_from_settings(std::string_view settings_text);

}  // namespace nestkeep::shell
