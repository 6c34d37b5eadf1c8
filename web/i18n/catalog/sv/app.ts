// Texts of the interface in Swedish: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Din förmögenhet, på din enhet",
  "app.pageRestartedTitle": "Fönstret startades om",
  "app.pageRestartedMessage": "Fönstrets innehåll stannade oväntat och lästes in på nytt. Ändringar som gjorts sedan den senaste sparningen har gått förlorade.",
  "app.pageRestartedReopened": "Dokumentet öppnades igen som det senast sparades.",
  "app.pageRestartedNotReopened": "Dokumentet öppnades inte igen eftersom fönstret stannade på nytt strax efter den förra omstarten. Du kan öppna det igen från de senaste filerna.",
};
