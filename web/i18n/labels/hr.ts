// Own display texts of stored values in Croatian.
import type { LocaleLabelSources } from "./types";

export const hrLabels: LocaleLabelSources = {
  noSupportLabel: "",
};
