// Opens an outside address in the desktop's browser. In the desktop host the
// back end checks the address (absolute HTTPS with a host) and opens the
// parsed URL; outside the host it opens in a new browser window without
// opener or referrer. Fails with the back end's message.

import { invoke, isDesktopHost } from "./index";

export async function openExternalUrl(url: string): Promise<void> {
  if (isDesktopHost()) {
    await invoke("open_external_url", { url });
    return;
  }
  window.open(url, "_blank", "noopener,noreferrer");
}
