// The single way the page opens an outside address. In the desktop host the
// back end checks the address (absolute HTTPS with a host) and opens the
// parsed URL in the desktop's browser; outside the host it opens in a new
// browsing context without opener or referrer. While an opening is under way
// `isExternalNavigationPending` is true, so that the window losing focus to
// the browser is not taken for the user leaving the application.

import { invoke, isDesktopHost } from "./index";

// Openings in progress; never below 0.
let pendingOpenings = 0;

/** Runs `action` while counting it as a link opening; the count drops when it settles, whatever the outcome. */
export async function withExternalNavigation<T>(action: () => T | Promise<T>): Promise<T> {
  pendingOpenings += 1;
  try {
    return await action();
  } finally {
    pendingOpenings = Math.max(0, pendingOpenings - 1);
  }
}

/** True while at least one link opening has not settled. */
export function isExternalNavigationPending(): boolean {
  return pendingOpenings > 0;
}

/**
 * Opens `url`. In the desktop host: resolves once the back end has handed the
 * link over, rejects with the back end's text ("External URL must use HTTPS",
 * "External URL is invalid", …). Elsewhere: opens a new window or tab and
 * resolves at once.
 */
export async function openExternalUrl(url: string): Promise<void> {
  if (isDesktopHost()) {
    await withExternalNavigation(() => invoke("open_external_url", { url }));
    return;
  }
  window.open(url, "_blank", "noopener,noreferrer");
}
