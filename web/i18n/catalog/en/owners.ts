// Texts of the interface in English: owners and their dialog.

import type { MessageTable } from "../types";

export const ownersTexts: MessageTable = {
  "owners.ownerPrefix": "The owner",
  "owners.confirmDelete": "Delete this owner?",
  "owners.dialogTitle": "Owner",
  "owners.general": "General information",
  "owners.generalSummary": "Identity, type and image",
  "owners.location": "Location",
  "owners.locationSummary": "Address and country",
  "owners.details": "Details",
  "owners.detailsSummary": "Notes",
  "owners.name": "Name",
  "owners.description": "Description",
  "owners.type": "Type",
  "owners.individual": "Individual",
  "owners.company": "Company",
  "owners.image": "Representative image",
  "owners.chooseImage": "Choose an image",
  "owners.address": "Address",
  "owners.country": "Country",
  "owners.notes": "Notes",
  "owners.add": "Add owner",
  "owners.edit": "Edit owner",
  "owners.delete": "Delete owner",
  "owners.primary": "Main owner",
  "owners.makePrimary": "Set as main owner",
  "owners.empty": "No owners yet.",
  "owners.cannotDeletePrimary": "Choose another main owner before deleting this owner.",
};
