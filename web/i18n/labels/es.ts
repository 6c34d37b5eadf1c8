// Own display texts of stored values in Spanish.
import type { LocaleLabelSources } from "./types";

export const esLabels: LocaleLabelSources = {
  noSupportLabel: "",
};
