// Texts of the interface in Lithuanian: savings-account family.

import type { MessageTable } from "../types";

export const savingsTexts: MessageTable = {
  "savings.title": "Taupomosios sąskaitos",
  "savings.add": "Pridėti taupomąją sąskaitą",
  "savings.edit": "Redaguoti taupomąją sąskaitą",
  "savings.delete": "Ištrinti taupomąją sąskaitą",
  "savings.confirmDelete": "Ištrinti šią taupomąją sąskaitą?",
  "savings.empty": "Taupomųjų sąskaitų dar nėra.",
  "savings.emptyAction": "Pridėti taupomąją sąskaitą",
  "savings.name": "Pavadinimas",
  "savings.type": "Taupomosios sąskaitos tipas",
  "savings.currency": "Valiuta",
  "savings.depositAmount": "Sukauptos įmokos",
  "savings.withdrawalAmount": "Sukaupti išėmimai",
  "savings.balance": "Likutis",
  "savings.interestRate": "Palūkanų norma (%)",
  "savings.missingFields": "Kai kurie laukai neužpildyti:",
  "savings.missingBalance": "Likutis neįvestas",
  "savings.confirmIncomplete": "Ar vis tiek norite tęsti?",
  "savings.continueIncomplete": "Tęsti",
};
