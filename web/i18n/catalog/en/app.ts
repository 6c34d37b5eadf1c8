// Texts of the interface in English: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Your wealth, on your device",
  "app.pageRestartedTitle": "The window was restarted",
  "app.pageRestartedMessage": "The window's content stopped unexpectedly and was reloaded. Changes made since the last save are lost.",
  "app.pageRestartedReopened": "The document was opened again as it was last saved.",
  "app.pageRestartedNotReopened": "The document was not opened again because the window stopped again soon after the previous restart. You can open it again from the recent files.",
};
