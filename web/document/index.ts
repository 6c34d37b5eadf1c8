// Public surface of the document model and valuation rules.
export * from "./types";
export * from "./constants";
export * from "./money";
export * from "./dates";
export * from "./countries";
export * from "./factories";
export * from "./normalizeRecords";
export * from "./loans";
export * from "./valuation";
export * from "./balance";
export * from "./schedules";
export {
  journalCategories,
  journalFilePaths,
  trackedJournalFields,
  journalCollectionFields,
  journalResultFields,
  createEmptyJournalFiles,
  type JournalCategory,
  type JournalFiles,
} from "./journalCategories";
export { canonicalJournalValue, canonicalJson, toJournalDate, isJournalDate } from "./journalValues";
export {
  journalDateRange,
  journalPropertiesAt,
  journalResultsAt,
  writeJournalProperties,
  writeJournalResults,
  markJournalElementDeleted,
} from "./journalElements";
export { selectTrackedProperties, journalElementEntries } from "./journalEntries";
export { recordJournalSnapshot } from "./journalRecording";
export {
  recordDocumentInJournal,
  restartVoreviHistory,
  resetHighestVoreviRecord,
  resetHighestPassiveIncomeRecord,
} from "./journalDocument";
export { parsePropertyJournal } from "./storedJournal";
export {
  historyPointFromJournal,
  buildHistorySeries,
  summarizeHistoryDates,
  type HistorySeriesHint,
} from "./historySeries";
export { convertLegacyHistory, seedJournalFromDocument, type LegacyHistoryConversion } from "./historyLegacy";
export {
  journalDates,
  elementResultDates,
  removeJournalElement,
  removeAssetFromHistory,
  removeLiabilityFromHistory,
  ownersAffectedByElementRemoval,
  ownersAffectedBySupportRemoval,
} from "./historyRemoval";
export * from "./normalize";
export * from "./normalizeBudgets";
export * from "./normalizeGoals";
export * from "./normalizeHistory";
export * from "./normalizePictures";
