// Texts of the interface in English: cryptocurrency family.

import type { MessageTable } from "../types";

export const cryptoTexts: MessageTable = {
  "crypto.title": "Cryptocurrencies",
  "crypto.add": "Add cryptocurrency",
  "crypto.edit": "Edit cryptocurrency",
  "crypto.delete": "Delete cryptocurrency",
  "crypto.empty": "No cryptocurrencies yet.",
  "crypto.emptyAction": "Add a cryptocurrency",
  "crypto.code": "Code",
  "crypto.name": "Name",
  "crypto.quantity": "Quantity",
  "crypto.currency": "Currency",
  "crypto.purchasePrice": "Purchase price",
  "crypto.currentValue": "Current value",
  "crypto.symbol": "Symbol",
  "crypto.image": "Image",
  "crypto.imageHint": "Drop an image here or choose a file. Maximum size: 500 × 500.",
  "crypto.imagePreview": "Cryptocurrency image preview",
  "crypto.refreshNotFound": "The cryptocurrency was not found or its current value is unavailable.",
  "crypto.lookupIdle": "Enter a code to search for the cryptocurrency.",
  "crypto.lookupSearching": "Searching cryptocurrencies...",
  "crypto.lookupReady": "Choose a cryptocurrency to fill in its details.",
  "crypto.lookupEmpty": "No matching cryptocurrency found.",
  "crypto.lookupUnavailable": "The cryptocurrency service is temporarily unavailable.",
  "crypto.missingFields": "Some fields are not filled in:",
  "crypto.missingQuantity": "The quantity is not filled in",
  "crypto.missingCurrentValue": "The current value is not filled in",
  "crypto.confirmIncomplete": "Do you want to continue anyway?",
  "crypto.continueIncomplete": "Continue",
};
