// Pure helpers of the pack management: pack keys, labels and sizes, the
// orders of offers and installed packs, the selection check, the remaining
// download time and the mapping of pack errors to messages.

import { toBcp47Locale, type Locale } from "../i18n/locales";

/** One downloadable pack release as the catalog offers it. */
export interface LocalAiCatalogOffer {
  readonly model: string;
  readonly name: string;
  readonly version: number;
  readonly packVersion?: string;
  readonly status?: string;
  readonly downloadSize: number;
  readonly requiredDiskSpace: number;
  readonly recommendedRamBytes?: number | null;
  readonly modelId: string;
  readonly quantization: string;
  readonly license: string;
}

/** One installed pack as the page sees it. */
export interface LocalAiInstalledModel {
  readonly key: string;
  readonly name: string;
  readonly modelType: string;
  readonly packVersion: string;
  readonly size: number;
  readonly recommendedRamBytes?: number | null;
  readonly validationStatus: "valid" | "validating" | string;
  readonly identity?: unknown;
}

const gib = 1024 ** 3;
const modelNamePattern = /^[a-z0-9](?:[a-z0-9-]{0,62}[a-z0-9])?$/;

/** "<model>-<version>"; throws "LOCAL_AI_CATALOG_TARGET_INVALID" for a bad model or version. */
export function packKey(model: string, version: number): string {
  if (typeof model !== "string" || !modelNamePattern.test(model) || !Number.isSafeInteger(version) || version <= 0) {
    throw new Error("LOCAL_AI_CATALOG_TARGET_INVALID");
  }
  return `${model}-${version}`;
}

export function recommendedRamForType(type: string): number | undefined {
  switch (type) {
    case "basic":
      return 8 * gib;
    case "medium":
      return 16 * gib;
    case "advanced":
      return 32 * gib;
    default:
      return undefined;
  }
}

export function formatGigabytes(bytes: number, locale: Locale): string {
  const value = new Intl.NumberFormat(toBcp47Locale(locale), { maximumFractionDigits: 1 }).format(bytes / gib);
  return `${value} GB`;
}

/** The last non-empty "/" segment, without one trailing "-GGUF" or "-Instruct" (any case). */
export function modelDisplayName(id: string): string {
  const segments = id.split("/").filter((segment) => segment !== "");
  const last = segments.length > 0 ? segments[segments.length - 1]! : id;
  return last.replace(/-(gguf|instruct)$/i, "");
}

export function offersNotInstalled(
  offers: readonly LocalAiCatalogOffer[],
  installedKeys: readonly string[],
): LocalAiCatalogOffer[] {
  const installed = new Set(installedKeys);
  return offers.filter((offer) => {
    try {
      return !installed.has(packKey(offer.model, offer.version));
    } catch {
      return true;
    }
  });
}

export function formatPackLabel(name: string, version: number | string, modelId: string): string {
  return `${name}/${version} – ${modelDisplayName(modelId)}`;
}

const typeOrder: Readonly<Record<string, number>> = { basic: 0, medium: 1, advanced: 2 };

function typePosition(type: string): number {
  return Object.hasOwn(typeOrder, type) ? typeOrder[type]! : 3;
}

export function compareModelTypes(a: string, b: string): number {
  const difference = typePosition(a) - typePosition(b);
  return difference !== 0 ? difference : a.localeCompare(b);
}

function versionAfterLastSlash(packVersion: string): number {
  const value = Number(packVersion.slice(packVersion.lastIndexOf("/") + 1));
  return Number.isFinite(value) ? value : 0;
}

export function sortInstalledModels(list: readonly LocalAiInstalledModel[]): LocalAiInstalledModel[] {
  return [...list].sort(
    (a, b) =>
      compareModelTypes(a.modelType, b.modelType) ||
      versionAfterLastSlash(b.packVersion) - versionAfterLastSlash(a.packVersion) ||
      a.key.localeCompare(b.key),
  );
}

export function sortCatalogOffers(list: readonly LocalAiCatalogOffer[]): LocalAiCatalogOffer[] {
  return [...list].sort(
    (a, b) => compareModelTypes(a.model, b.model) || a.version - b.version || a.name.localeCompare(b.name),
  );
}

export function isModelSelectionValid(enabled: boolean, selectedKey: string | undefined, validKeys: readonly string[]): boolean {
  return !enabled || (selectedKey !== undefined && selectedKey !== "" && validKeys.includes(selectedKey));
}

export function estimateRemainingSeconds(progress: number, elapsedMs: number): number | undefined {
  if (!(progress > 0 && progress < 1) || !(elapsedMs > 0)) return undefined;
  const seconds = Math.ceil(((elapsedMs / 1000) * (1 - progress)) / progress);
  return Number.isFinite(seconds) && seconds > 0 ? seconds : undefined;
}

/** The message keys `localAiPackErrorKey` may answer. */
export type PackErrorKey =
  | "versionBlocked"
  | "versionRevoked"
  | "catalogUnauthorized"
  | "catalogModelMissing"
  | "catalogOffline"
  | "diskInsufficient"
  | "packageInvalid";

const packErrorRules: readonly (readonly [RegExp, PackErrorKey])[] = [
  [/VERSION_BLOCKED/i, "versionBlocked"],
  [/VERSION_REVOKED/i, "versionRevoked"],
  [/CATALOG_.*(UNAUTHORIZED|FORBIDDEN|HTTP_401|HTTP_403)/i, "catalogUnauthorized"],
  [/CATALOG_.*(MODEL_NOT_FOUND|VERSION_NOT_FOUND|HTTP_404)/i, "catalogModelMissing"],
  [/CATALOG_.*(NETWORK_FAILED|HTTP_5\d\d|CACHE_MISS)/i, "catalogOffline"],
  [/DISK_SPACE/i, "diskInsufficient"],
  [/CATALOG|MANIFEST|HASH|INCOMPATIBLE|PACKAGE_SIZE_INVALID/i, "packageInvalid"],
];

export function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return String(error);
}

/**
 * The message of a pack error: the text of the first matching rule, else the
 * error's own text without a leading "Error:".
 */
export function localAiPackErrorKey(error: unknown, lookup: (key: PackErrorKey) => string): string {
  const text = errorText(error);
  for (const [pattern, key] of packErrorRules) {
    if (pattern.test(text)) return lookup(key);
  }
  return text.replace(/^Error:\s*/, "");
}
