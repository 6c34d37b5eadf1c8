// Texts of the interface in Romanian: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Averea dumneavoastră, pe dispozitivul dumneavoastră",
  "app.pageRestartedTitle": "Fereastra a fost repornită",
  "app.pageRestartedMessage": "Conținutul ferestrei s-a oprit neașteptat și a fost reîncărcat. Modificările făcute după ultima salvare s-au pierdut.",
  "app.pageRestartedReopened": "Documentul a fost redeschis așa cum a fost salvat ultima dată.",
  "app.pageRestartedNotReopened": "Documentul nu a fost redeschis, deoarece fereastra s-a oprit din nou la scurt timp după repornirea anterioară. Îl puteți redeschide din fișierele recente.",
};
