// Runtime profile of the user interface.
//
// One source builds for several hosts. The profile names the host this build
// was made for, and its capability record says which features exist there.
// Code whose behaviour depends on the host asks a capability flag (or, in a
// few places, the profile's name) instead of testing the platform. Whether the
// page actually runs inside the desktop host, with the command bridge at hand,
// is a separate question answered by `isDesktopHost` of the bridge.

export { detectLocale } from "../i18n/locales";

export type RuntimeProfile = "windows" | "android" | "web-demo";

export interface RuntimeCapabilities {
  readonly canCreateDocument: boolean;
  readonly canOpenDocument: boolean;
  readonly canSaveDocument: boolean;
  readonly canConfigureAutomaticDocumentSave: boolean;
  readonly usesAutomaticDocumentSave: boolean;
  readonly usesDocumentBackups: boolean;
  readonly usesExternalDocumentSync: boolean;
  readonly canExportDocument: boolean;
  readonly canResumeDocument: boolean;
  readonly canUseOstrelApis: boolean;
  readonly canSearchOstrelCatalogs: boolean;
  readonly canRefreshOstrelValues: boolean;
  readonly canLoadOstrelImages: boolean;
  readonly canReportProblems: boolean;
  readonly canCheckForUpdates: boolean;
  readonly canManageFileEncryption: boolean;
  readonly canProtectAppPreview: boolean;
  readonly canHostLocalMcpServer: boolean;
  readonly canUseLocalAiAgent: boolean;
  readonly canUseDesktopIntegration: boolean;
  readonly persistsSettings: boolean;
  readonly resetsOnReload: boolean;
  readonly canUseUpdateCenter: boolean;
  readonly startsWithBundledDocument: boolean;
  readonly showsWebDemoIntroduction: boolean;
}

const windowsCapabilities: RuntimeCapabilities = Object.freeze({
  canCreateDocument: true,
  canOpenDocument: true,
  canSaveDocument: true,
  canConfigureAutomaticDocumentSave: true,
  usesAutomaticDocumentSave: false,
  usesDocumentBackups: true,
  usesExternalDocumentSync: false,
  canExportDocument: true,
  canResumeDocument: true,
  canUseOstrelApis: true,
  canSearchOstrelCatalogs: true,
  canRefreshOstrelValues: true,
  canLoadOstrelImages: true,
  canReportProblems: true,
  canCheckForUpdates: true,
  canManageFileEncryption: true,
  canProtectAppPreview: false,
  canHostLocalMcpServer: true,
  canUseLocalAiAgent: true,
  canUseDesktopIntegration: true,
  persistsSettings: true,
  resetsOnReload: false,
  canUseUpdateCenter: true,
  startsWithBundledDocument: false,
  showsWebDemoIntroduction: false,
});

const androidCapabilities: RuntimeCapabilities = Object.freeze({
  canCreateDocument: true,
  canOpenDocument: true,
  canSaveDocument: true,
  canConfigureAutomaticDocumentSave: false,
  usesAutomaticDocumentSave: true,
  usesDocumentBackups: false,
  usesExternalDocumentSync: true,
  canExportDocument: true,
  canResumeDocument: true,
  canUseOstrelApis: true,
  canSearchOstrelCatalogs: true,
  canRefreshOstrelValues: true,
  canLoadOstrelImages: true,
  canReportProblems: true,
  canCheckForUpdates: false,
  canManageFileEncryption: true,
  canProtectAppPreview: true,
  canHostLocalMcpServer: false,
  canUseLocalAiAgent: false,
  canUseDesktopIntegration: false,
  persistsSettings: true,
  resetsOnReload: false,
  canUseUpdateCenter: true,
  startsWithBundledDocument: false,
  showsWebDemoIntroduction: false,
});

const webDemoCapabilities: RuntimeCapabilities = Object.freeze({
  canCreateDocument: false,
  canOpenDocument: false,
  canSaveDocument: false,
  canConfigureAutomaticDocumentSave: false,
  usesAutomaticDocumentSave: false,
  usesDocumentBackups: false,
  usesExternalDocumentSync: false,
  canExportDocument: false,
  canResumeDocument: false,
  canUseOstrelApis: false,
  canSearchOstrelCatalogs: false,
  canRefreshOstrelValues: false,
  canLoadOstrelImages: false,
  canReportProblems: false,
  canCheckForUpdates: false,
  canManageFileEncryption: false,
  canProtectAppPreview: false,
  canHostLocalMcpServer: false,
  canUseLocalAiAgent: false,
  canUseDesktopIntegration: false,
  persistsSettings: false,
  resetsOnReload: true,
  canUseUpdateCenter: true,
  startsWithBundledDocument: true,
  showsWebDemoIntroduction: true,
});

/** Maps the build mode to its profile: "android" and "web-demo" are their own, everything else is the desktop build. */
export function profileForBuildMode(mode: string = "production"): RuntimeProfile {
  if (mode === "android") return "android";
  if (mode === "web-demo") return "web-demo";
  return "windows";
}

/** The frozen capability record of a profile; any unknown name gets the desktop record. */
export function capabilitiesForProfile(profile: unknown): RuntimeCapabilities {
  if (profile === "android") return androidCapabilities;
  if (profile === "web-demo") return webDemoCapabilities;
  return windowsCapabilities;
}

/**
 * Whether the open document saves itself: always on hosts that save
 * automatically, and on hosts that let the user choose, when the document's
 * own `autoSave` choice is on.
 */
export function isAutomaticSaveEnabled(capabilities: RuntimeCapabilities, autoSave: unknown): boolean {
  if (capabilities.usesAutomaticDocumentSave) return true;
  return capabilities.canConfigureAutomaticDocumentSave && autoSave === true;
}

function buildMode(): string {
  // Vite replaces MODE at build time; the desktop build is made in "production".
  const env = (import.meta as unknown as { env?: { MODE?: unknown } }).env;
  return typeof env?.MODE === "string" ? env.MODE : "production";
}

/** The profile of this build, fixed for the life of the page. */
export const runtimeProfile: RuntimeProfile = profileForBuildMode(buildMode());

/** The capabilities of this build's profile, fixed for the life of the page. */
export const runtimeCapabilities: RuntimeCapabilities = capabilitiesForProfile(runtimeProfile);
