// Texts of the interface in English: holding structures (depositaries).

import type { MessageTable } from "../types";

export const institutionsTexts: MessageTable = {
  "institutions.undefined": "Undefined",
  "institutions.add": "New holding structure",
  "institutions.edit": "Add or edit holding structure",
  "institutions.addTitle": "Add holding structure",
  "institutions.editTitle": "Edit holding structure",
  "institutions.name": "Holding structure name",
  "institutions.description": "Description",
  "institutions.address": "Address",
  "institutions.country": "Country",
  "institutions.image": "Representation",
  "institutions.imageBrowse": "Browse",
  "institutions.imageError": "The image could not be loaded. Use a valid image file.",
  "institutions.imageHint": "Drop an image here or choose a file. Maximum size: 500 × 500.",
  "institutions.imagePreview": "Holding structure image preview",
  "institutions.imageRemove": "Remove image",
  "institutions.notes": "Notes",
  "institutions.defaultName": "Unnamed holding structure",
  "institutions.searchDepositary": "Search holding structures",
  "institutions.createNewDepositary": "Create a new holding structure",
  "institutions.quickCreateDepositary": "Create “{name}”",
  "institutions.noDepositaryResults": "No holding structure matches this search.",
  "institutions.depositaryTipIntro": "The institution or structure that holds your supports.",
  "institutions.depositaryTipPurpose": "It can be a bank, a broker, an insurer, a platform or a company you own.",
  "institutions.depositaryTipExamples": "Examples: bank, online broker, insurance company, crypto exchange, family holding company.",
  "institutions.tipTitle": "What is a holding structure?",
  "institutions.generalSummary": "Name, description, and representation",
};
