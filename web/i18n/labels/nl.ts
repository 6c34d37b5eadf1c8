// Own display texts of stored values in Dutch.
import type { LocaleLabelSources } from "./types";

export const nlLabels: LocaleLabelSources = {
  noSupportLabel: "",
};
