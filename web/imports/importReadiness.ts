// Whether a smart import can start: a local model must be enabled, selected,
// installed and validated. The caller hands in the settings' local-AI block
// and the listing of installed models (the local-AI client in the
// application), so this stays free of I/O of its own.

export interface ImportModelSettings {
  readonly enabled: boolean;
  readonly selectedModelKey?: string;
}

export interface InstalledModelStatus {
  readonly key: string;
  readonly validationStatus?: unknown;
}

/** True when the selected model is installed and valid; false when local AI is off, nothing is selected or listing fails. */
export async function isImportModelReady(
  settings: ImportModelSettings,
  listInstalled: () => Promise<readonly InstalledModelStatus[]>,
): Promise<boolean> {
  const selected = settings.selectedModelKey ?? "";
  if (settings.enabled !== true || selected === "") return false;
  try {
    const installed = await listInstalled();
    return installed.some((model) => model.key === selected && model.validationStatus === "valid");
  } catch {
    return false;
  }
}

export interface SmartImportPreparation {
  /** The identity of the open document (its session), read now and after the check. */
  readonly documentSession: () => string;
  readonly settings: () => ImportModelSettings;
  readonly listInstalled: () => Promise<readonly InstalledModelStatus[]>;
  /** Explains what to set up (the set-up prompt). */
  readonly openSetup: () => void;
}

/**
 * Tests the model's readiness before a smart import. When another document
 * was opened meanwhile the answer is false and nothing is shown; edits of the
 * same document (an automatic rate write, say) do not count. When the model
 * is not ready the set-up prompt opens.
 */
export async function prepareSmartImport(preparation: SmartImportPreparation): Promise<boolean> {
  const session = preparation.documentSession();
  const ready = await isImportModelReady(preparation.settings(), preparation.listInstalled);
  if (preparation.documentSession() !== session) return false;
  if (!ready) preparation.openSetup();
  return ready;
}
