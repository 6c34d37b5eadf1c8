// Texts of the interface in Lithuanian: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Jūsų turtas – jūsų įrenginyje",
  "app.pageRestartedTitle": "Langas paleistas iš naujo",
  "app.pageRestartedMessage": "Lango turinys netikėtai sustojo ir buvo įkeltas iš naujo. Pakeitimai, atlikti po paskutinio įrašymo, prarasti.",
  "app.pageRestartedReopened": "Dokumentas vėl atidarytas toks, koks buvo paskutinį kartą įrašytas.",
  "app.pageRestartedNotReopened": "Dokumentas nebuvo atidarytas iš naujo, nes langas vėl sustojo netrukus po ankstesnio paleidimo iš naujo. Jį galite vėl atidaryti iš naujausių failų sąrašo.",
};
