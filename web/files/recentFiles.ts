// The recent-files list of the application settings: at most five entries,
// newest first. Entries whose file has disappeared are dropped on refresh;
// a file that merely cannot be read (access denied) stays.

import { isDesktopHost, invoke } from "../bridge";
import {
  fileReferenceKey,
  maximumRecentFiles,
  readAppSettings,
  updateAppSettings,
  type FileReference,
  type RecentFileEntry,
} from "../app/settings";
import type { VoreviFileInfo } from "./fileErrors";

import type { RecentFileMetadata } from "../bridge";
export type { RecentFileMetadata };

/** The settings' recent files. */
export async function listRecentFiles(): Promise<readonly RecentFileEntry[]> {
  return (await readAppSettings()).recentFiles;
}

function isoOfMilliseconds(milliseconds: number): string | undefined {
  const date = new Date(milliseconds);
  return Number.isNaN(date.getTime()) ? undefined : date.toISOString();
}

/**
 * The entries with the back end's answers applied: an entry reported not
 * available is dropped; an available one with a modification time takes it
 * as `savedAt`; entries without a path or without an answer stay as they
 * are. A later answer for the same path wins.
 */
export function mergeRecentFileMetadata(
  entries: readonly RecentFileEntry[],
  metadata: readonly RecentFileMetadata[],
): RecentFileEntry[] {
  const byPath = new Map<string, RecentFileMetadata>();
  for (const answer of metadata) byPath.set(answer.path, answer);
  const merged: RecentFileEntry[] = [];
  for (const entry of entries) {
    const answer = entry.path === undefined ? undefined : byPath.get(entry.path);
    if (answer === undefined) {
      merged.push(entry);
      continue;
    }
    if (!answer.available) continue;
    const savedAt = typeof answer.modifiedAtMs === "number" ? isoOfMilliseconds(answer.modifiedAtMs) : undefined;
    merged.push(savedAt === undefined ? entry : { ...entry, savedAt });
  }
  return merged;
}

/**
 * Asks the back end which recent files still exist, stores the merged list
 * when it changed and returns it. Outside the desktop host the list is
 * returned as stored.
 */
export async function refreshRecentFiles(): Promise<readonly RecentFileEntry[]> {
  const entries = await listRecentFiles();
  if (!isDesktopHost()) return entries;
  const paths = entries.flatMap((entry) => (entry.path === undefined ? [] : [entry.path]));
  const metadata = await invoke("recent_file_metadata", { paths });
  const merged = mergeRecentFileMetadata(entries, metadata);
  if (JSON.stringify(merged) === JSON.stringify(entries)) return entries;
  // Merged again inside the update, so that an entry remembered meanwhile is kept.
  const stored = await updateAppSettings((settings) => ({
    ...settings,
    recentFiles: mergeRecentFileMetadata(settings.recentFiles, metadata),
  }));
  return stored.recentFiles;
}

/** The entry a file gets in the recent list, stamped now. */
export function recentFileEntry(file: VoreviFileInfo, now: Date = new Date()): RecentFileEntry {
  const reference: FileReference | undefined =
    file.reference ?? (file.path !== undefined ? { kind: "desktopPath", path: file.path } : undefined);
  const id = reference === undefined ? file.name : reference.kind === "desktopPath" ? reference.path : fileReferenceKey(reference);
  return {
    id,
    name: file.name,
    ...(file.path !== undefined ? { path: file.path } : {}),
    ...(reference !== undefined ? { reference } : {}),
    savedAt: now.toISOString(),
  };
}

/** Puts the file first in the recent list (once), keeps five entries, stores and returns the list. */
export async function rememberRecentFile(file: VoreviFileInfo): Promise<readonly RecentFileEntry[]> {
  const entry = recentFileEntry(file);
  const stored = await updateAppSettings((settings) => ({
    ...settings,
    recentFiles: [entry, ...settings.recentFiles.filter((existing) => existing.id !== entry.id)].slice(0, maximumRecentFiles),
  }));
  return stored.recentFiles;
}
