// Own display texts of stored values in Lithuanian.
import type { LocaleLabelSources } from "./types";

export const ltLabels: LocaleLabelSources = {
  noSupportLabel: "",
};
