// Texts of the interface in English: address assistance and map.

import type { MessageTable } from "../types";

export const addressTexts: MessageTable = {
  "address.idle": "Start typing an address to show suggestions.",
  "address.searching": "Searching suggestions...",
  "address.ready": "Choose the matching address from the suggestions.",
  "address.empty": "No suggestion found. You can keep the address you entered.",
  "address.unavailable": "Address assistance unavailable offline or service unreachable.",
  "address.mapTitle": "Property address map",
};
