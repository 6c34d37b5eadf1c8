// Scrolling the workspace to a section and tracking which section is current.

export interface ScrollOptions {
  readonly behavior?: ScrollBehavior;
  readonly block?: "start" | "center";
}

function scrollMargin(element: Element): number {
  const value = Number.parseFloat(getComputedStyle(element).scrollMarginTop);
  return Number.isFinite(value) && value > 0 ? value : 0;
}

/** Scrolls `workspace` so that `element` sits at its top (less its scroll margin) or in its middle. */
export function scrollWorkspaceTo(workspace: HTMLElement, element: HTMLElement, options: ScrollOptions = {}): void {
  const block = options.block ?? "start";
  const workspaceTop = workspace.getBoundingClientRect().top;
  const rect = element.getBoundingClientRect();
  const margin = block === "center" ? Math.max(0, (workspace.clientHeight - rect.height) / 2) : scrollMargin(element);
  const top = Math.max(0, workspace.scrollTop + rect.top - workspaceTop - margin);
  workspace.scrollTo?.({ top, behavior: options.behavior ?? "smooth" });
}

/** The current section for the workspace's scroll position, or undefined when no section element is present. */
export function trackActiveSection(workspace: HTMLElement, sectionIds: readonly string[]): string | undefined {
  const present = sectionIds
    .map((id) => ({ id, element: document.getElementById(`page-section-${id}`) }))
    .filter((entry): entry is { id: string; element: HTMLElement } => entry.element !== null)
    .map((entry) => ({ ...entry, top: entry.element.getBoundingClientRect().top }))
    .sort((a, b) => a.top - b.top);
  if (present.length === 0) return undefined;
  if (workspace.scrollTop + workspace.clientHeight >= workspace.scrollHeight - 4) return present[present.length - 1]?.id;
  const workspaceTop = workspace.getBoundingClientRect().top;
  let current = present[0]?.id;
  for (const entry of present) {
    if (entry.top <= workspaceTop + scrollMargin(entry.element) + 4) current = entry.id;
  }
  return current;
}
