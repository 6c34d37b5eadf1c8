// Desktop commands of the page: the file-menu command event, the keyboard
// shortcuts of the file commands, the window's close request and the last
// step of the quit flow. The handlers that do the work are the workspace's;
// this module only routes events to them. Registered once per page by the
// start (mount step 8 of useAppBoot) through `desktopIntegration`.

import {
  invoke as bridgeInvoke,
  isDesktopHost as bridgeIsDesktopHost,
  listen as bridgeListen,
  setCloseInterception as bridgeSetCloseInterception,
} from "../bridge";
import type { BootDesktopIntegration, QuitGuard, Unregister, WorkspaceCommandHandlers } from "./startup";

/** The window event that scripts in the page dispatch to run a file command. */
export const menuCommandEvent = "nestkeep-menu-command";
/** The desktop host's event for the window's close request (while the page intercepts it). */
export const closeRequestedEvent = "nestkeep://close-requested";

export type CommandName = keyof WorkspaceCommandHandlers;

/** What this module needs of the host; the bridge in the application, a double in tests. */
export interface DesktopHost {
  isDesktopHost(): boolean;
  invoke(cmd: "quit_app" | "window:destroy"): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): Unregister;
  setCloseInterception(on: boolean): Promise<void>;
  /** Closes the page's own window (outside the desktop host). */
  closePageWindow(): void;
}

export const bridgeDesktopHost: DesktopHost = {
  isDesktopHost: bridgeIsDesktopHost,
  invoke: (cmd) => bridgeInvoke(cmd),
  listen: (event, handler) => bridgeListen(event, handler),
  setCloseInterception: bridgeSetCloseInterception,
  closePageWindow: () => window.close(),
};

const menuCommands: ReadonlyMap<string, CommandName> = new Map([
  ["file-new", "newDocument"],
  ["file-open", "openDocument"],
  ["file-save", "saveDocument"],
  ["file-save-as", "saveDocumentAs"],
  ["file-quit", "quit"],
]);

/** The handler a file-menu command event's detail names, if any. */
export function menuCommandFor(detail: unknown): CommandName | undefined {
  return typeof detail === "string" ? menuCommands.get(detail) : undefined;
}

const nonTextInputTypes = new Set(["button", "checkbox", "color", "file", "hidden", "image", "radio", "range", "reset", "submit"]);

/** True when the focus is in a field that has an undo of its own. */
export function isEditableFocus(element: Element | null): boolean {
  if (!element) return false;
  if (element.tagName === "TEXTAREA") return true;
  if (element.tagName === "INPUT") return !nonTextInputTypes.has((element.getAttribute("type") ?? "text").toLowerCase());
  // The nearest contenteditable attribute decides ("false" switches it off below an editable parent).
  const owner = element.closest("[contenteditable]");
  if (!owner) return false;
  return owner.getAttribute("contenteditable")?.toLowerCase() !== "false";
}

export type ShortcutKeys = Pick<KeyboardEvent, "key" | "ctrlKey" | "altKey" | "shiftKey">;

/**
 * The handler a key press runs, if any: only with Ctrl held and Alt not held
 * (the Command and Windows keys are not Ctrl). Ctrl+Z undoes the document
 * only outside text fields, where the field's own undo runs instead.
 */
export function shortcutCommand(keys: ShortcutKeys, focus: Element | null): CommandName | undefined {
  if (!keys.ctrlKey || keys.altKey || typeof keys.key !== "string") return undefined;
  switch (keys.key.toLowerCase()) {
    case "n":
      return "newDocument";
    case "o":
      return "openDocument";
    case "s":
      return keys.shiftKey ? "saveDocumentAs" : "saveDocument";
    case "z":
      return keys.shiftKey || isEditableFocus(focus) ? undefined : "undo";
    default:
      return undefined;
  }
}

function reportUnhandled(error: unknown): void {
  console.error("desktop command failed", error);
}

// Runs a handler; the workspace's handlers report their own failures, so
// anything that still escapes is only logged.
function run(handler: () => unknown): void {
  try {
    const result = handler();
    if (result && typeof (result as PromiseLike<unknown>).then === "function") {
      (result as PromiseLike<unknown>).then(undefined, reportUnhandled);
    }
  } catch (error) {
    reportUnhandled(error);
  }
}

/**
 * Adds the file-menu command listener and the keyboard listener to the
 * page's window; answers the function that removes them. Each event calls
 * the handler of `handlers` at that moment.
 */
export function registerDesktopCommands(handlers: WorkspaceCommandHandlers, target: Window = window): Unregister {
  const onMenuCommand = (event: Event) => {
    const name = menuCommandFor((event as CustomEvent<unknown>).detail);
    if (name) run(() => handlers[name]());
  };
  const onKeyDown = (event: KeyboardEvent) => {
    const name = shortcutCommand(event, target.document.activeElement);
    if (!name) return;
    event.preventDefault();
    run(() => handlers[name]());
  };
  target.addEventListener(menuCommandEvent, onMenuCommand);
  target.addEventListener("keydown", onKeyDown);
  return () => {
    target.removeEventListener(menuCommandEvent, onMenuCommand);
    target.removeEventListener("keydown", onKeyDown);
  };
}

// Set when the quit has been sent to the back end; cleared again only when
// that quit failed, so that close requests reach the unsaved-changes guard
// once more while the window stays.
let quitInProgress = false;
let quitFlowRunning = false;

export function isQuitInProgress(): boolean {
  return quitInProgress;
}

/** For tests: the state of a freshly loaded page. */
export function resetQuitStateForTests(): void {
  quitInProgress = false;
  quitFlowRunning = false;
}

/**
 * Ends the application: inside the desktop host through `quit_app` (the back
 * end exits with code 0); outside it by closing the page's window. When
 * `quit_app` fails, the page asks the host to destroy its window, which the
 * capability list refuses, so the window stays; that refusal is the failure
 * the caller reports.
 */
export async function quitApplication(host: DesktopHost = bridgeDesktopHost): Promise<void> {
  if (!host.isDesktopHost()) {
    host.closePageWindow();
    return;
  }
  quitInProgress = true;
  try {
    await host.invoke("quit_app");
  } catch {
    quitInProgress = false;
    await host.invoke("window:destroy");
  }
}

/**
 * The quit handler: the unsaved-changes guard, then `quitApplication`; a
 * failure goes to the status line. A request that arrives while the guard is
 * still asking is absorbed by the flow already running.
 */
export async function runQuitFlow(workspace: QuitGuard, host: DesktopHost = bridgeDesktopHost): Promise<void> {
  if (quitFlowRunning) return;
  quitFlowRunning = true;
  try {
    let canClose: boolean;
    try {
      canClose = await workspace.ensureDocumentCanClose();
    } catch (error) {
      workspace.showStatusError(error);
      return;
    }
    if (!canClose) return;
    try {
      await quitApplication(host);
    } catch (error) {
      workspace.showStatusError(error);
    }
  } finally {
    quitFlowRunning = false;
  }
}

/**
 * Inside the desktop host, takes over the window's close request: the host
 * holds every close request back and hands it to the page, which runs the
 * quit handler, or, once a quit is under way, lets it through by asking to
 * destroy the window (refused by the capability list: the window goes when
 * the process ends). Outside the desktop host it registers nothing.
 */
export async function registerCloseRequestHook(quit: () => unknown, host: DesktopHost = bridgeDesktopHost): Promise<Unregister> {
  if (!host.isDesktopHost()) return () => undefined;
  const unlisten = host.listen(closeRequestedEvent, () => {
    if (!quitInProgress) {
      run(quit);
      return;
    }
    host.invoke("window:destroy").catch(() => undefined);
  });
  try {
    await host.setCloseInterception(true);
  } catch (error) {
    unlisten();
    throw error;
  }
  return () => {
    // Interception ends before the listener goes, so that no close request is held with nobody to answer it.
    host
      .setCloseInterception(false)
      .catch(() => undefined)
      .finally(unlisten);
  };
}

/** What the start wires into its `desktopIntegration` slot. */
export const desktopIntegration: BootDesktopIntegration = {
  registerDesktopCommands: (handlers) => registerDesktopCommands(handlers),
  registerCloseRequestHook: (quit) => registerCloseRequestHook(quit),
  quit: (workspace) => runQuitFlow(workspace),
};
