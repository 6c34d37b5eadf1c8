// Own display texts of stored values in Portuguese.
import type { LocaleLabelSources } from "./types";

export const ptLabels: LocaleLabelSources = {
  noSupportLabel: "",
};
