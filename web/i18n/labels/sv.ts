// Own display texts of stored values in Swedish.
import type { LocaleLabelSources } from "./types";

export const svLabels: LocaleLabelSources = {
  noSupportLabel: "Utan konto",
};
