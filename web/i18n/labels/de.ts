// Own display texts of stored values in German.
import type { LocaleLabelSources } from "./types";

export const deLabels: LocaleLabelSources = {
  noSupportLabel: "",
};
