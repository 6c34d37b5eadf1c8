// Application updates, page side: thin operations over the back end's
// updater (check, verified download and hand-off of the installer, release
// of a pending update) and the process restart, SemVer precedence, and the
// automatic-check policy. The hook (useApplicationUpdate.ts) owns the
// policy's state; UpdateDialog.tsx shows it.

import { invoke, isDesktopHost, listen } from "../bridge";
import type { ApplicationUpdateOffer } from "../bridge/commands";
import { PRODUCT_VERSION } from "./identity";
import type { AvailableUpdate } from "./settings";

/** Seven days: the automatic check runs at most this often. */
export const automaticCheckIntervalMs = 604_800_000;
export const fallbackVersion = PRODUCT_VERSION;
export const updateDownloadEvent = "nestkeep://update-download";
export const noPendingUpdateMessage = "No application update is ready to install.";

export interface UpdateProgress {
  readonly downloaded: number;
  readonly total?: number;
}

interface DownloadEvent {
  readonly channel: string;
  readonly event: "Started" | "Progress" | "Finished";
  readonly data?: { readonly contentLength?: number | null; readonly chunkLength?: number };
}

// The update the latest check found, held by this module (one per page).
let pendingUpdate: ApplicationUpdateOffer | undefined;

function release(rid: number): void {
  void invoke("release_application_update", { rid }).catch(() => undefined);
}

/** The running version: the host's answer, "1.7.6" outside it or when the query fails. */
export async function getApplicationVersion(): Promise<string> {
  if (!isDesktopHost()) return fallbackVersion;
  return invoke("app:version");
}

/** Checks for a newer release; none outside the desktop host (no request). Failures propagate. */
export async function checkForApplicationUpdate(): Promise<AvailableUpdate | undefined> {
  if (!isDesktopHost()) return undefined;
  discardPendingUpdate();
  const offer = await invoke("check_application_update");
  pendingUpdate = offer ?? undefined;
  if (!offer) return undefined;
  return {
    version: offer.version,
    ...(offer.date ? { date: offer.date } : {}),
    ...(offer.body ? { body: offer.body } : {}),
  };
}

/**
 * Progress accounting of one download: the total from "Started" (unknown when
 * not announced), the received count from each "Progress"; on "Finished" the
 * count becomes the total when it is known, and an unknown total becomes the
 * count received, so that a finished download always reads 100 %.
 */
export function nextProgress(progress: UpdateProgress, event: Pick<DownloadEvent, "event" | "data">): UpdateProgress {
  switch (event.event) {
    case "Started": {
      const length = event.data?.contentLength;
      return { downloaded: progress.downloaded, ...(typeof length === "number" ? { total: length } : {}) };
    }
    case "Progress":
      return { ...progress, downloaded: progress.downloaded + (event.data?.chunkLength ?? 0) };
    case "Finished":
      return progress.total !== undefined ? { downloaded: progress.total, total: progress.total } : { downloaded: progress.downloaded, total: progress.downloaded };
  }
}

let channelCounter = 0;

/**
 * Downloads, verifies and hands over the pending update. Answers true when
 * the installer was handed over (the application then ends by itself).
 */
export async function installApplicationUpdate(onProgress: (progress: UpdateProgress) => void): Promise<boolean> {
  const update = pendingUpdate;
  if (update === undefined) throw new Error(noPendingUpdateMessage);
  channelCounter += 1;
  const channel = `update-${Date.now()}-${channelCounter}`;
  let progress: UpdateProgress = { downloaded: 0 };
  const stop = listen<DownloadEvent>(updateDownloadEvent, (payload) => {
    if (payload?.channel !== channel) return;
    progress = nextProgress(progress, payload);
    onProgress(progress);
  });
  try {
    const answer = await invoke("install_application_update", { rid: update.rid, channel });
    return answer.handedOff;
  } finally {
    stop();
  }
}

export async function restartApplication(): Promise<void> {
  await invoke("process:restart");
}

/** Releases the pending update (without waiting) and drops it. */
export function discardPendingUpdate(): void {
  const update = pendingUpdate;
  pendingUpdate = undefined;
  if (update !== undefined) release(update.rid);
}

export interface ParsedVersion {
  readonly core: readonly [number, number, number];
  readonly prerelease: readonly string[];
}

const versionPattern = /^(\d+)\.(\d+)\.(\d+)(?:-([0-9A-Za-z.-]+))?(?:\+[0-9A-Za-z.-]+)?$/;

export function parseVersion(text: string): ParsedVersion | undefined {
  const match = versionPattern.exec(text.trim());
  if (match === null) return undefined;
  return {
    core: [Number(match[1]), Number(match[2]), Number(match[3])],
    prerelease: match[4] === undefined ? [] : match[4].split("."),
  };
}

const isNumeric = (identifier: string) => /^\d+$/.test(identifier);

function compareNumericText(a: string, b: string): number {
  const x = a.replace(/^0+(?=\d)/, "");
  const y = b.replace(/^0+(?=\d)/, "");
  if (x.length !== y.length) return x.length - y.length;
  return x < y ? -1 : x > y ? 1 : 0;
}

/** True when `candidate` has strictly higher SemVer precedence than `current`. */
export function isNewerVersion(candidate: string, current: string): boolean {
  const a = parseVersion(candidate);
  const b = parseVersion(current);
  if (a === undefined || b === undefined) return false;
  for (let i = 0; i < 3; i += 1) {
    if (a.core[i] !== b.core[i]) return a.core[i]! > b.core[i]!;
  }
  if (a.prerelease.length === 0 || b.prerelease.length === 0) return a.prerelease.length === 0 && b.prerelease.length > 0;
  for (let i = 0; ; i += 1) {
    if (i === a.prerelease.length || i === b.prerelease.length) return a.prerelease.length > b.prerelease.length;
    const x = a.prerelease[i]!;
    const y = b.prerelease[i]!;
    if (x === y) continue;
    if (isNumeric(x) && isNumeric(y)) {
      const order = compareNumericText(x, y);
      if (order !== 0) return order > 0;
      continue;
    }
    if (isNumeric(x) !== isNumeric(y)) return !isNumeric(x);
    return x > y;
  }
}

/**
 * Whether the automatic check is due: never checked, an unreadable time, at
 * least seven days since the last check, or a last check in the future (a
 * clock set back, or a value written elsewhere) — which would otherwise
 * hold the checks back for as long as it lies ahead.
 */
export function isAutomaticCheckDue(lastAutomaticCheckAt: string | undefined, now: number): boolean {
  const last = lastAutomaticCheckAt === undefined ? 0 : Date.parse(lastAutomaticCheckAt);
  if (!Number.isFinite(last) || last === 0) return true;
  if (last > now) return true;
  return now - last >= automaticCheckIntervalMs;
}

/** Percentage shown by the dialog: none while the total is unknown or zero. */
export function downloadPercentage(downloaded: number, total: number | undefined): number | undefined {
  if (total === undefined || total <= 0) return undefined;
  return Math.min(100, Math.round((downloaded * 100) / total));
}
