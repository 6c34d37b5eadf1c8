// The number reading and showing rules of the entries, kept under their
// former name for the modules that import them from here; they live in
// i18n/decimalText.ts, where every folder may use them.
export * from "../i18n/decimalText";
