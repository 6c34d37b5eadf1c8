// The shapes of the local-AI text tables of one locale other than English and French.

/** Keys that every locale translates itself; the rest of its record comes from the dictionary. */
export const ownKeys = [
  "title",
  "show",
  "hide",
  "send",
  "stop",
  "jumpToResponse",
  "activityTimeline",
  "stateAnalyzing",
  "stateConsulting",
  "configureModel",
  "modelSettingsTitle",
  "gpuLayersTitle",
  "gpuMaximum",
  "gpuMaximumHint",
  "cpuOnly",
  "cpuOnlyHint",
  "gpuCustom",
  "gpuCustomHint",
  "gpuLayersField",
  "gpuLayersHelp",
  "gpuLayersInvalid",
  "determineAutomatically",
  "calibrationTitle",
  "calibrationSearching",
  "calibrationVerifying",
  "calibrationCurrent",
  "calibrationCancel",
  "calibrationResult",
  "calibrationUnavailable",
  "calibrationEvidenceMissing",
  "calibrationStartFailed",
  "calibrationTimeout",
  "calibrationInferenceFailed",
  "calibrationResponseInvalid",
  "calibrationFailed",
  "diagnosticLogging",
  "diagnosticLoggingHint",
  "example4",
  "resizePanel",
  "copyQuestion",
  "copied",
  "stateGenerating",
  "stateAwaitingConfirmation",
  "dataNotConsulted",
  "changeAppliedBeforeFailure",
  "changeNotMade",
  "responseTooLarge",
] as const;
export type OwnKey = (typeof ownKeys)[number];

/** The compute-backend table, kept for all fourteen locales. */
export const backendKeys = [
  "backendTitle",
  "backendAutomatic",
  "backendUnknown",
  "backendUnavailable",
  "backendLayerSettings",
  "backendManualFailed",
] as const;
export type BackendKey = (typeof backendKeys)[number];

/** The examples, notifications and diagnostic-report table, kept for all fourteen locales. */
export const reportKeys = [
  "example1",
  "example2",
  "example3",
  "example4",
  "responseRunning",
  "responseReady",
  "responseFailed",
  "diagnosticReport",
  "diagnosticReportTitle",
  "diagnosticReportWarning",
  "doNotShowAgain",
  "createReport",
  "cancelReport",
  "reportSaved",
  "reportFailed",
] as const;
export type ReportKey = (typeof reportKeys)[number];

export interface LocaleLocalAiTexts {
  readonly own: { readonly [K in OwnKey]: string };
  readonly backend: { readonly [K in BackendKey]: string };
  readonly capabilityUnavailable: string;
  readonly modelValidationInProgress: string;
  readonly report: { readonly [K in ReportKey]: string };
}
