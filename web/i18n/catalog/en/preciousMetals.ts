// Texts of the interface in English: precious-metal family.

import type { MessageTable } from "../types";

export const preciousMetalsTexts: MessageTable = {
  "preciousMetals.title": "Precious metals",
  "preciousMetals.add": "Add precious metal",
  "preciousMetals.edit": "Edit precious metal",
  "preciousMetals.delete": "Delete precious metal",
  "preciousMetals.empty": "No precious metals yet.",
  "preciousMetals.emptyAction": "Add a precious metal",
  "preciousMetals.name": "Name",
  "preciousMetals.metal": "Metal",
  "preciousMetals.format": "Format",
  "preciousMetals.description": "Description",
  "preciousMetals.weight": "Weight",
  "preciousMetals.weightUnit": "Unit",
  "preciousMetals.purity": "Purity",
  "preciousMetals.quantity": "Quantity",
  "preciousMetals.currency": "Currency",
  "preciousMetals.purchasePricePerUnit": "Unit purchase price",
  "preciousMetals.image": "Image",
  "preciousMetals.imageHint": "Drop an image here or choose a file. Maximum size: 500 × 500.",
  "preciousMetals.imagePreview": "Precious metal image preview",
  "preciousMetals.lookupSearching": "Searching precious metals...",
  "preciousMetals.lookupReady": "Choose a precious metal to fill in its details.",
  "preciousMetals.lookupEmpty": "No matching precious metal found.",
  "preciousMetals.lookupUnavailable": "The precious metals catalog is temporarily unavailable.",
  "preciousMetals.missingFields": "Some fields are not filled in:",
  "preciousMetals.missingWeight": "The unit weight is not filled in",
  "preciousMetals.missingQuantity": "The quantity is not filled in",
  "preciousMetals.confirmIncomplete": "Do you want to continue anyway?",
  "preciousMetals.continueIncomplete": "Continue",
};
