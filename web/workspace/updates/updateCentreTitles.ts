// The update centre's title, which is also its navigation label, apart from
// the rest of its texts (they load with the page).

import type { Locale } from "../../i18n/locales";

export const updateCentreTitles: Readonly<Record<Locale, string>> = {
  en: "Your wealth update center",
  fr: "Votre centre de mise à jour du patrimoine",
  de: "Aktualisierungs­zentrum für Ihr Vermögen",
  it: "Il tuo centro di aggiornamento del patrimonio",
  hr: "Vaš centar za ažuriranje imovine",
  lt: "Jūsų turto atnaujinimo centras",
  es: "Su centro de actualización del patrimonio",
  pt: "O seu centro de atualização do património",
  nl: "Uw centrum voor vermogensupdates",
  pl: "Twoje centrum aktualizacji majątku",
  ro: "Centrul dvs. de actualizare a patrimoniului",
  cs: "Vaše centrum aktualizací majetku",
  sv: "Ditt uppdateringscenter för förmögenheten",
  da: "Dit opdateringscenter for formuen",
};
