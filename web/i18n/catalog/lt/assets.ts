// Texts of the interface in Lithuanian: asset list and the market-price refresh.

import type { MessageTable } from "../types";

export const assetsTexts: MessageTable = {
  "assets.refreshValues": "Atnaujinti turto vertes",
  "assets.refresh": "Atnaujinti kainas",
  "assets.refreshStarting": "Ruošiamasi atnaujinti...",
  "assets.refreshCancel": "Atšaukti operaciją",
  "assets.refreshEstimating": "Skaičiuojamas likęs laikas...",
  "assets.refreshTimeRemaining": "Numatomas likęs laikas:",
  "assets.refreshDone": "Vertės atnaujintos",
  "assets.refreshCancelled": "Atnaujinimas atšauktas",
  "assets.refreshPartial": "Dalinis atnaujinimas: kai kurios paslaugos neatsakė. Paveiktiems duomenims paliktos ankstesnės reikšmės.",
  "assets.notes": "Pastabos",
  "assets.new": "Naujas turtas",
  "assets.addNew": "Pridėti naują turtą",
  "assets.empty": "Turto dar nėra.",
  "assets.emptyAction": "Pridėti turtą",
};
