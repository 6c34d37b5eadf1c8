// Own display texts of stored values in English.
import type { LocaleLabelSources } from "./types";

export const enLabels: LocaleLabelSources = {
  noSupportLabel: "",
};
