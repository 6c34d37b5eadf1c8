// Which of the two layouts the window shows. The style sheet switches by the
// same media query; the root element carries the answer as `data-layout`
// ("desktop" or "compact") for scripts and tests that need to know.

export const compactLayoutQuery = "(max-width: 760px), (max-height: 500px)";

export type LayoutKind = "desktop" | "compact";

export function layoutFor(matchesCompact: boolean): LayoutKind {
  return matchesCompact ? "compact" : "desktop";
}

/** Keeps `data-layout` on the root element up to date; answers the function that stops. */
export function watchLayout(win: Window): () => void {
  const root = win.document.documentElement;
  if (typeof win.matchMedia !== "function") {
    root.dataset.layout = "desktop";
    return () => undefined;
  }
  const query = win.matchMedia(compactLayoutQuery);
  const apply = () => {
    root.dataset.layout = layoutFor(query.matches);
  };
  apply();
  query.addEventListener("change", apply);
  return () => query.removeEventListener("change", apply);
}
