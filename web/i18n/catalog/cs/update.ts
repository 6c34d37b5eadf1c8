// Texts of the interface in Czech: application update dialog.

import type { MessageTable } from "../types";

export const updateTexts: MessageTable = {
  "update.check": "Vyhledat aktualizace",
  "update.title": "Aktualizace Nestkeep",
  "update.checking": "Hledání aktualizace...",
  "update.checkingHint": "Nestkeep kontaktuje zabezpečenou aktualizační službu.",
  "update.upToDate": "Nestkeep je aktuální",
  "update.currentVersion": "Aktuální verze:",
  "update.newVersion": "Nová verze:",
  "update.available": "Je k dispozici nová verze",
  "update.published": "Zveřejněno",
  "update.notes": "Novinky",
  "update.unsavedWarning": "Vaše změny budou před instalací uloženy.",
  "update.downloading": "Stahování aktualizace...",
  "update.preparing": "Příprava stahování",
  "update.installing": "Instalace aktualizace...",
  "update.restarting": "Aplikace se automaticky restartuje.",
  "update.error": "Aktualizaci se nepodařilo ověřit ani nainstalovat",
  "update.errorHint": "Zkontrolujte připojení k internetu a zkuste to znovu.",
  "update.later": "Později",
  "update.install": "Stáhnout a nainstalovat",
  "update.saveAndInstall": "Uložit a nainstalovat",
  "update.retry": "Zkusit znovu",
};
