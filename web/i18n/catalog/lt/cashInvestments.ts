// Texts of the interface in Lithuanian: cash-investment family.

import type { MessageTable } from "../types";

export const cashInvestmentsTexts: MessageTable = {
  "cashInvestments.title": "Grynųjų pinigų investicijos",
  "cashInvestments.add": "Pridėti grynųjų pinigų investiciją",
  "cashInvestments.edit": "Redaguoti grynųjų pinigų investiciją",
  "cashInvestments.delete": "Ištrinti grynųjų pinigų investiciją",
  "cashInvestments.confirmDelete": "Ištrinti šią grynųjų pinigų investiciją?",
  "cashInvestments.empty": "Grynųjų pinigų investicijų dar nėra.",
  "cashInvestments.emptyAction": "Pridėti grynųjų pinigų investiciją",
  "cashInvestments.name": "Pavadinimas",
  "cashInvestments.type": "Investicijos tipas",
  "cashInvestments.currency": "Valiuta",
  "cashInvestments.depositAmount": "Sukauptos įmokos",
  "cashInvestments.withdrawalAmount": "Sukaupti išėmimai",
  "cashInvestments.balance": "Likutis",
  "cashInvestments.interestRate": "Palūkanų norma (%)",
  "cashInvestments.missingFields": "Kai kurie laukai neužpildyti:",
  "cashInvestments.missingBalance": "Likutis neįvestas",
  "cashInvestments.confirmIncomplete": "Ar vis tiek norite tęsti?",
  "cashInvestments.continueIncomplete": "Tęsti",
};
