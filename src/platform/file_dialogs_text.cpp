/*
 * Looks up the fixed wording of the file dialogs in one compile-time table with a row per
 * language. The settings text is first reduced to a locale code that the table holds, and that
 * code together with a key then picks one string. Codes are compared exactly, byte for byte, so
 * "EN" or "en-US" matches no row. Nothing here reports an error: input that matches nothing falls
 * back to a default.
 */
#include "platform/file_dialogs_text.h"

#include <array>

#include <nlohmann/json.hpp>
#include "text/bounded_json.h"

namespace nestkeep::platform {

namespace {

// The views point at string literals, which live as long as the program, so rows can be handed out
// by reference.
struct DialogTexts {
  std::string_view locale;
  std::string_view open_title;
  std::string_view save_title;
  std::string_view all_files;
  std::string_view replace_question;
};

// The order of rows matters only for English, which texts_for takes by position. The size is
// written out: with fewer than ten rows the rest would have an empty locale, which an empty
// request would match.
constexpr std::array<DialogTexts, 10> kTexts = {{
    {"fr", "Ouvrir un patrimoine Nestkeep", "Enregistrer le patrimoine Nestkeep", "Tous les fichiers (*.*)|*.*",
     "Le fichier {name} existe deja. Voulez-vous le remplacer ?"},
    {"en", "Open Nestkeep portfolio", "Save Nestkeep portfolio", "All files (*.*)|*.*",
     "{name} already exists. Do you want to replace it?"},
    {"de", "Nestkeep Vermoegen oeffnen", "Nestkeep Vermoegen speichern", "Alle Dateien (*.*)|*.*",
     "{name} ist bereits vorhanden. Moechten Sie die Datei ersetzen?"},
    {"it", "Apri patrimonio Nestkeep", "Salva patrimonio Nestkeep", "Tutti i file (*.*)|*.*",
     "{name} esiste gia. Sostituirlo?"},
    {"hr", "Otvori Nestkeep imovinu", "Spremi Nestkeep imovinu", "Sve datoteke (*.*)|*.*",
     "{name} vec postoji. Zelite li je zamijeniti?"},
    {"lt", "Atidaryti Nestkeep turta", "Issaugoti Nestkeep turta", "Visi failai (*.*)|*.*",
     "{name} jau yra. Ar norite ji pakeisti?"},
    {"es", "Abrir patrimonio Nestkeep", "Guardar patrimonio Nestkeep", "Todos los archivos (*.*)|*.*",
     "{name} ya existe. Desea reemplazarlo?"},
    {"pt", "Abrir patrimonio Nestkeep", "Guardar patrimonio Nestkeep", "Todos os ficheiros (*.*)|*.*",
     "{name} ja existe. Pretende substitui-lo?"},
    {"nl", "Nestkeep vermogen openen", "Nestkeep vermogen opslaan", "Alle bestanden (*.*)|*.*",
     "{name} bestaat al. Wilt u het vervangen?"},
    {"pl", "Otworz majatek Nestkeep", "Zapisz majatek Nestkeep", "Wszystkie pliki (*.*)|*.*",
     "{name} juz istnieje. Czy chcesz go zastapic?"},
}};

const DialogTexts& texts_for(std::string_view locale) {
  for (const auto& t : kTexts) {
    if (t.locale == locale) return t;
  }
  // Index 1 must stay the English row; a row inserted above it would change the fallback language.
  return kTexts[1];  // English
}

}  // namespace

bool is_dialog_locale(std::string_view locale) {
  for (const auto& t : kTexts) {
    if (t.locale == locale) return true;
  }
  return false;
}

std::string dialog_locale_from_settings(const std::optional<std::string>& settings_text) {
  if (!settings_text) return "en";
  const auto parsed = text::parse_bounded_json<nlohmann::json>(*settings_text);
  if (parsed.is_discarded() || !parsed.is_object()) return "en";
  const auto it = parsed.find("locale");
  if (it == parsed.end() || !it->is_string()) return "en";
  // The reference points into `parsed`; the return below copies the string before `parsed` is
  // destroyed.
  const auto& locale = it->get_ref<const std::string&>();
  return is_dialog_locale(locale) ? locale : "en";
}

std::string dialog_text(std::string_view locale, std::string_view key) {
  const auto& t = texts_for(locale);
  if (key == "open_title") return std::string(t.open_title);
  if (key == "save_title") return std::string(t.save_title);
  if (key == "all_files") return std::string(t.all_files);
  // "{name}" is returned as it stands; putting in the file name is left to the caller.
  if (key == "replace_question") return std::string(t.replace_question);
  return {};
}

}  // namespace nestkeep::platform
