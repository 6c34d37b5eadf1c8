// Own display texts of stored values in Italian.
import type { LocaleLabelSources } from "./types";

export const itLabels: LocaleLabelSources = {
  noSupportLabel: "",
};
