/*
 * Turns a locale code, given directly or read out of settings text, into its language tag by an
 * exact, case-sensitive scan of one fixed table: "de" gives "de-DE", while "DE" and "de-DE" give
 * nothing.
 */
#include "shell/interface_language.h"

#include <array>
#include <utility>

#include "bridge/json.h"
#include "text/bounded_json.h"

namespace nestkeep::shell {
namespace {

// web/i18n/locales.ts holds the same fourteen pairs.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTags = {{
    {"fr", "fr-FR"}, {"en", "en-US"}, {"de", "de-DE"}, {"it", "it-IT"}, {"hr", "hr-HR"}, {"lt", "lt-LT"},
    {"es", "es-ES"}, {"pt", "pt-PT"}, {"nl", "nl-NL"}, {"pl", "pl-PL"}, {"ro", "ro-RO"}, {"cs", "cs-CZ"},
    {"sv", "sv-SE"}, {"da", "da-DK"},
}};

}  // namespace

std::optional<std::string> interface_language_tag(std::string_view locale) {
  for (const auto& [code, tag] : kTags) {
    if (code == locale) return std::string(tag);
  }
  return std::nullopt;
}

std::optional<std::string> interface_language_from_settings(std::string_view settings_text) {
  const auto parsed = text::parse_bounded_json<Json>(settings_text);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  const auto it = parsed.find("locale");
  // The type check must come before get_ref, which throws on a value that is not a string; a
  // "locale" of 5 or null gives nothing instead.
  if (it == parsed.end() || !it->is_string()) return std::nullopt;
  return interface_language_tag(it->get_ref<const std::string&>());
}

}  // namespace nestkeep::shell
