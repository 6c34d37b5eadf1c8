// The licence notices of the application (the embedded folder "/licenses/")
// and of the installed model packs (the back end), and the search over them.

import { invoke, isDesktopHost } from "../bridge";
import { runtimeCapabilities, type RuntimeCapabilities } from "./runtime";

export type LicenseComponentKind = "npm" | "debian" | "other-package" | "resource" | "ai";

export interface LicenseDocument {
  readonly name: string;
  readonly path?: string;
  readonly sha256?: string;
  readonly text?: string;
  readonly integrity?: "verified" | "unverified" | "invalid";
}

export interface LicenseSource {
  readonly name: string;
  readonly sha256: string;
}

export interface LicenseComponent {
  readonly id: string;
  readonly name: string;
  readonly version: string;
  readonly kind: string;
  readonly license: string;
  readonly expression: string;
  readonly project?: string;
  readonly provenance?: string;
  readonly documents: readonly LicenseDocument[];
  readonly integrity?: string;
  readonly description?: string;
  readonly sources?: readonly LicenseSource[];
  readonly modifications?: string;
}

export interface LicenseCatalog {
  readonly schemaVersion: 1;
  readonly version: string;
  readonly target: string;
  readonly components: readonly LicenseComponent[];
}

export type LicenseFilter = "all" | "application" | "resource" | "ai";

/** The three package kinds (the interface's, the back end's, and one this build does not contain). */
export const packageKinds: ReadonlySet<string> = new Set(["npm", "debian", "other-package"]);

const textPathPattern = /^texts\/[a-f0-9]{64}\.txt$/;
const sourceNamePattern = /^sources\/[A-Za-z0-9][A-Za-z0-9._+-]*(?:\.zip|\.tar\.gz)$/;

export async function loadLicenseCatalog(fetcher: typeof fetch = fetch): Promise<LicenseCatalog> {
  const response = await fetcher("/licenses/catalog.json");
  if (!response.ok) throw new Error("LICENSE_CATALOG_UNAVAILABLE");
  const catalog = (await response.json()) as Partial<LicenseCatalog> | null;
  if (catalog === null || typeof catalog !== "object" || catalog.schemaVersion !== 1 || !Array.isArray(catalog.components)) {
    throw new Error("LICENSE_CATALOG_INVALID");
  }
  return catalog as LicenseCatalog;
}

export async function loadAiLicenseNotices(capabilities: RuntimeCapabilities = runtimeCapabilities): Promise<LicenseComponent[]> {
  if (!capabilities.canUseLocalAiAgent || !isDesktopHost()) return [];
  return (await invoke("local_ai_license_notices")) as LicenseComponent[];
}

export async function loadLicenseDocumentText(document: LicenseDocument, fetcher: typeof fetch = fetch): Promise<string> {
  if (document.integrity === "invalid") throw new Error("LICENSE_DOCUMENT_INVALID");
  if (typeof document.text === "string") return document.text;
  if (typeof document.path !== "string" || !textPathPattern.test(document.path)) throw new Error("LICENSE_DOCUMENT_INVALID");
  const response = await fetcher(`/licenses/${document.path}`);
  if (!response.ok) throw new Error("LICENSE_DOCUMENT_UNAVAILABLE");
  return response.text();
}

export function licenseSourceUrl(name: string): string | undefined {
  return sourceNamePattern.test(name) ? `/licenses/${name}` : undefined;
}

/** Canonical decomposition, combining marks U+0300 to U+036F removed, lower case. */
export function normalizeLicenseText(text: string): string {
  return text.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();
}

export function filterLicenseComponents(
  components: readonly LicenseComponent[],
  search: string,
  filter: LicenseFilter,
): LicenseComponent[] {
  const terms = normalizeLicenseText(search).trim().split(/\s+/).filter((term) => term.length > 0);
  return components.filter((component) => {
    const kindPasses =
      filter === "all" || (filter === "application" ? packageKinds.has(component.kind) : component.kind === filter);
    if (!kindPasses) return false;
    if (terms.length === 0) return true;
    const haystack = normalizeLicenseText([component.name, component.version, component.license, component.expression].join(" "));
    return terms.every((term) => haystack.includes(term));
  });
}
