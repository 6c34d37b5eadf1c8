// Texts of the interface in English: asset list and the market-price refresh.

import type { MessageTable } from "../types";

export const assetsTexts: MessageTable = {
  "assets.refreshValues": "Refresh asset values",
  "assets.refresh": "Refresh prices",
  "assets.refreshStarting": "Preparing refresh...",
  "assets.refreshCancel": "Cancel operation",
  "assets.refreshEstimating": "Estimating time remaining...",
  "assets.refreshTimeRemaining": "Estimated time remaining:",
  "assets.refreshDone": "Values refreshed",
  "assets.refreshCancelled": "Refresh cancelled",
  "assets.refreshPartial": "Partial refresh: some services did not respond. Previous values were retained for the affected data.",
  "assets.notes": "Notes",
  "assets.new": "New asset",
  "assets.addNew": "Add a new asset",
  "assets.empty": "No assets yet.",
  "assets.emptyAction": "Add an asset",
};
