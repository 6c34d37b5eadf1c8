// Texts of the interface in Romanian: holding structures (depositaries).

import type { MessageTable } from "../types";

export const institutionsTexts: MessageTable = {
  "institutions.undefined": "Nedefinit",
  "institutions.add": "Instituție nouă",
  "institutions.edit": "Adăugați sau editați instituția",
  "institutions.addTitle": "Adăugați instituție",
  "institutions.editTitle": "Editați instituția",
  "institutions.name": "Numele instituției",
  "institutions.description": "Descriere",
  "institutions.address": "Adresă",
  "institutions.country": "Țară",
  "institutions.image": "Reprezentare",
  "institutions.imageBrowse": "Răsfoiți",
  "institutions.imageError": "Imaginea nu a putut fi încărcată. Folosiți un fișier imagine valid.",
  "institutions.imageHint": "Trageți aici o imagine sau alegeți un fișier. Dimensiune maximă: 500 × 500.",
  "institutions.imagePreview": "Previzualizarea imaginii instituției",
  "institutions.imageRemove": "Eliminați imaginea",
  "institutions.notes": "Note",
  "institutions.defaultName": "Instituție fără nume",
  "institutions.searchDepositary": "Căutați instituții",
  "institutions.createNewDepositary": "Creați o instituție nouă",
  "institutions.quickCreateDepositary": "Creați „{name}”",
  "institutions.noDepositaryResults": "Nicio instituție nu corespunde acestei căutări.",
  "institutions.depositaryTipIntro": "Instituția sau structura la care sunt deschise conturile dumneavoastră.",
  "institutions.depositaryTipPurpose": "Poate fi o bancă, un broker, un asigurător, o platformă sau o societate pe care o dețineți.",
  "institutions.depositaryTipExamples": "Exemple: bancă, broker online, societate de asigurări, platformă de criptomonede, societate de familie.",
  "institutions.tipTitle": "Ce este o instituție?",
  "institutions.generalSummary": "Nume, descriere și reprezentare",
};
