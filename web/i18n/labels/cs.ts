// Own display texts of stored values in Czech.
import type { LocaleLabelSources } from "./types";

export const csLabels: LocaleLabelSources = {
  noSupportLabel: "Bez účtu",
};
