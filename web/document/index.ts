// Public surface of the document model and valuation rules.
export * from "./types";
export * from "./constants";
export * from "./money";
export * from "./dates";
export * from "./countries";
export * from "./factories";
export * from "./normalize-records";
export * from "./loans";
export * from "./valuation";
export * from "./balance";
export * from "./schedules";
