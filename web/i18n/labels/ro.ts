// Own display texts of stored values in Romanian.
import type { LocaleLabelSources } from "./types";

export const roLabels: LocaleLabelSources = {
  noSupportLabel: "Fără cont",
};
