// Texts of the interface in English: other-asset family.

import type { MessageTable } from "../types";

export const otherAssetsTexts: MessageTable = {
  "otherAssets.title": "Other assets",
  "otherAssets.add": "Add other asset",
  "otherAssets.edit": "Edit other asset",
  "otherAssets.delete": "Delete other asset",
  "otherAssets.empty": "No other assets yet.",
  "otherAssets.emptyAction": "Add another asset",
  "otherAssets.name": "Name",
  "otherAssets.type": "Type",
  "otherAssets.description": "Description",
  "otherAssets.purchaseDate": "Purchase date",
  "otherAssets.quantity": "Quantity",
  "otherAssets.currency": "Currency",
  "otherAssets.purchasePrice": "Unit purchase price",
  "otherAssets.currentValue": "Current unit price",
  "otherAssets.image": "Representation",
  "otherAssets.imageHint": "Drop an image here or choose a file. Maximum size: 500 × 500.",
  "otherAssets.imagePreview": "Asset image preview",
  "otherAssets.missingFields": "Some fields are not filled in:",
  "otherAssets.missingQuantity": "The quantity is not filled in",
  "otherAssets.missingCurrentValue": "The current unit price is not filled in",
  "otherAssets.confirmIncomplete": "Do you want to continue anyway?",
  "otherAssets.continueIncomplete": "Continue",
};
