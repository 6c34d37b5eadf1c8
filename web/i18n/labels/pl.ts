// Own display texts of stored values in Polish.
import type { LocaleLabelSources } from "./types";

export const plLabels: LocaleLabelSources = {
  noSupportLabel: "",
};
