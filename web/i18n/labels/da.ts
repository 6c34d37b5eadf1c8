// Own display texts of stored values in Danish.
import type { LocaleLabelSources } from "./types";

export const daLabels: LocaleLabelSources = {
  noSupportLabel: "Uden konto",
};
