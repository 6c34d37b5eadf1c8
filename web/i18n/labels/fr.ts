// Own display texts of stored values in French.
import type { LocaleLabelSources } from "./types";

export const frLabels: LocaleLabelSources = {
  noSupportLabel: "",
};
