// Texts of the interface in Dutch: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Uw vermogen, op uw apparaat",
  "app.pageRestartedTitle": "Het venster is opnieuw gestart",
  "app.pageRestartedMessage": "De inhoud van het venster is onverwacht gestopt en opnieuw geladen. Wijzigingen sinds de laatste keer opslaan zijn verloren gegaan.",
  "app.pageRestartedReopened": "Het document is opnieuw geopend zoals het het laatst is opgeslagen.",
  "app.pageRestartedNotReopened": "Het document is niet opnieuw geopend, omdat het venster kort na de vorige herstart opnieuw is gestopt. U kunt het opnieuw openen via de recente bestanden.",
};
