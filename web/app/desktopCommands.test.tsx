// @vitest-environment jsdom
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { resetBridgeForTests } from "../bridge";
import { AppRoot } from "./AppRoot";
import { defaultBootServices } from "./boot";
import { createBootSession } from "./bootSession";
import {
  closeRequestedEvent,
  isQuitInProgress,
  menuCommandEvent,
  quitApplication,
  registerCloseRequestHook,
  registerDesktopCommands,
  resetQuitStateForTests,
  runQuitFlow,
  shortcutCommand,
  type CommandName,
  type DesktopHost,
} from "./desktopCommands";
import { capabilitiesForProfile } from "./runtime";
import { resetAppSettingsModelForTests } from "./settings";
import type { WorkspaceCommandHandlers } from "./startup";

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((res) => {
    resolve = res;
  });
  return { promise, resolve };
}

/** A desktop host double: records calls, lets a test deliver events and decide answers. */
function fakeHost(options: { desktop?: boolean; answer?: (cmd: string) => Promise<unknown> } = {}) {
  const calls: string[] = [];
  const listeners = new Map<string, Set<(payload: unknown) => void>>();
  const host: DesktopHost = {
    isDesktopHost: () => options.desktop ?? true,
    invoke: (cmd) => {
      calls.push(cmd);
      if (options.answer) return options.answer(cmd);
      return cmd === "window:destroy" ? Promise.reject("Command window:destroy not allowed by ACL") : Promise.resolve(null);
    },
    listen: (event, handler) => {
      calls.push(`listen:${event}`);
      const set = listeners.get(event) ?? new Set();
      set.add(handler);
      listeners.set(event, set);
      return () => {
        calls.push(`unlisten:${event}`);
        set.delete(handler);
      };
    },
    setCloseInterception: async (on) => {
      calls.push(`interception:${on}`);
    },
    closePageWindow: () => calls.push("window.close"),
  };
  const emit = (event: string) => listeners.get(event)?.forEach((handler) => handler(null));
  return { host, calls, emit, listeners };
}

function recordingHandlers() {
  const called: CommandName[] = [];
  const handler = (name: CommandName) => () => {
    called.push(name);
  };
  const handlers: WorkspaceCommandHandlers = {
    newDocument: handler("newDocument"),
    openDocument: handler("openDocument"),
    saveDocument: handler("saveDocument"),
    saveDocumentAs: handler("saveDocumentAs"),
    undo: handler("undo"),
    quit: handler("quit"),
  };
  return { handlers, called };
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

beforeEach(() => {
  resetQuitStateForTests();
  document.body.innerHTML = "";
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  resetBridgeForTests();
});

describe("keyboard shortcuts", () => {
  function focusOn(html: string | undefined): Element | null {
    if (!html) return null;
    document.body.innerHTML = html;
    return document.body.querySelector("[data-focus]");
  }

  it.each([
    ["Ctrl+N", { key: "n", ctrlKey: true }, undefined, "newDocument"],
    ["Ctrl+Shift+N", { key: "N", ctrlKey: true, shiftKey: true }, undefined, "newDocument"],
    ["Ctrl+O", { key: "o", ctrlKey: true }, undefined, "openDocument"],
    ["Ctrl+Shift+O", { key: "O", ctrlKey: true, shiftKey: true }, undefined, "openDocument"],
    ["Ctrl+S", { key: "s", ctrlKey: true }, undefined, "saveDocument"],
    ["Ctrl+S in a text field", { key: "s", ctrlKey: true }, '<input data-focus type="text">', "saveDocument"],
    ["Ctrl+Shift+S", { key: "S", ctrlKey: true, shiftKey: true }, undefined, "saveDocumentAs"],
    ["Ctrl+Z", { key: "z", ctrlKey: true }, undefined, "undo"],
    ["Ctrl+Z on a checkbox", { key: "z", ctrlKey: true }, '<input data-focus type="checkbox">', "undo"],
    ["Ctrl+Z on a button", { key: "z", ctrlKey: true }, "<button data-focus>b</button>", "undo"],
    ["Ctrl+Z in a text field", { key: "z", ctrlKey: true }, "<input data-focus>", undefined],
    ["Ctrl+Z in a number field", { key: "z", ctrlKey: true }, '<input data-focus type="number">', undefined],
    ["Ctrl+Z in a text area", { key: "z", ctrlKey: true }, "<textarea data-focus></textarea>", undefined],
    ["Ctrl+Z in an editable element", { key: "z", ctrlKey: true }, '<div contenteditable="true"><b data-focus>x</b></div>', undefined],
    ["Ctrl+Z below a non-editable part", { key: "z", ctrlKey: true }, '<div contenteditable><p contenteditable="false"><b data-focus>x</b></p></div>', "undo"],
    ["Ctrl+Shift+Z", { key: "Z", ctrlKey: true, shiftKey: true }, undefined, undefined],
    ["Ctrl+Alt+S", { key: "s", ctrlKey: true, altKey: true }, undefined, undefined],
    ["S alone", { key: "s" }, undefined, undefined],
    ["Ctrl+X", { key: "x", ctrlKey: true }, undefined, undefined],
  ])("%s", (_label, keys, focus, expected) => {
    const full = { ctrlKey: false, altKey: false, shiftKey: false, ...keys };
    expect(shortcutCommand(full, focusOn(focus))).toBe(expected);
  });

  it("runs the handler from the window's key presses and cancels the default action only then", () => {
    const { handlers, called } = recordingHandlers();
    const unregister = registerDesktopCommands(handlers);
    const press = (init: KeyboardEventInit) => {
      const event = new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...init });
      (document.activeElement ?? document.body).dispatchEvent(event);
      return event.defaultPrevented;
    };
    expect(press({ key: "s", ctrlKey: true })).toBe(true);
    expect(press({ key: "s", metaKey: true })).toBe(false);
    document.body.innerHTML = "<textarea></textarea>";
    document.querySelector("textarea")!.focus();
    expect(press({ key: "z", ctrlKey: true })).toBe(false);
    expect(press({ key: "s", ctrlKey: true, shiftKey: true })).toBe(true);
    expect(called).toEqual(["saveDocument", "saveDocumentAs"]);

    unregister();
    expect(press({ key: "n", ctrlKey: true })).toBe(false);
    expect(called).toHaveLength(2);
  });
});

describe("file-menu command event", () => {
  it("routes the known details and ignores any other event", () => {
    const { handlers, called } = recordingHandlers();
    const unregister = registerDesktopCommands(handlers);
    const dispatch = (detail?: unknown) =>
      window.dispatchEvent(detail === undefined ? new CustomEvent(menuCommandEvent) : new CustomEvent(menuCommandEvent, { detail }));
    for (const detail of ["file-new", "file-open", "file-save", "file-save-as", "file-quit"]) dispatch(detail);
    for (const detail of [undefined, "file-close", "FILE-NEW", "__proto__", "toString", 1, { detail: "file-new" }]) dispatch(detail);
    window.dispatchEvent(new Event(menuCommandEvent));
    expect(called).toEqual(["newDocument", "openDocument", "saveDocument", "saveDocumentAs", "quit"]);
    unregister();
    dispatch("file-new");
    expect(called).toHaveLength(5);
  });

  it("keeps a failing handler from escaping", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const { handlers } = recordingHandlers();
    const unregister = registerDesktopCommands({
      ...handlers,
      saveDocument: () => Promise.reject(new Error("disk full")),
      newDocument: () => {
        throw new Error("broken");
      },
    });
    window.dispatchEvent(new CustomEvent(menuCommandEvent, { detail: "file-save" }));
    window.dispatchEvent(new CustomEvent(menuCommandEvent, { detail: "file-new" }));
    await flush();
    expect(error).toHaveBeenCalledTimes(2);
    unregister();
  });
});

describe("close request and quit", () => {
  it("registers nothing outside the desktop host", async () => {
    const { host, calls } = fakeHost({ desktop: false });
    const unregister = await registerCloseRequestHook(() => undefined, host);
    unregister();
    expect(calls).toEqual([]);
  });

  it("turns interception on after listening, and off before it stops listening", async () => {
    const { host, calls } = fakeHost();
    const unregister = await registerCloseRequestHook(() => undefined, host);
    expect(calls).toEqual([`listen:${closeRequestedEvent}`, "interception:true"]);
    unregister();
    await flush();
    expect(calls.slice(2)).toEqual(["interception:false", `unlisten:${closeRequestedEvent}`]);
  });

  it("stops listening when interception cannot be turned on", async () => {
    const { host, calls } = fakeHost();
    host.setCloseInterception = async () => {
      throw new Error("refused");
    };
    await expect(registerCloseRequestHook(() => undefined, host)).rejects.toThrow("refused");
    expect(calls).toEqual([`listen:${closeRequestedEvent}`, `unlisten:${closeRequestedEvent}`]);
  });

  it("keeps the window when the guard is cancelled", async () => {
    const { host, calls, emit } = fakeHost();
    const statuses: unknown[] = [];
    const workspace = { ensureDocumentCanClose: async () => false, showStatusError: (e: unknown) => statuses.push(e) };
    await registerCloseRequestHook(() => runQuitFlow(workspace, host), host);
    emit(closeRequestedEvent);
    await flush();
    expect(calls).not.toContain("quit_app");
    expect(isQuitInProgress()).toBe(false);
    expect(statuses).toEqual([]);
  });

  it("quits through quit_app and lets later close requests through while the quit runs", async () => {
    const quitAnswer = deferred<unknown>();
    const { host, calls, emit } = fakeHost({
      answer: (cmd) => (cmd === "quit_app" ? quitAnswer.promise : Promise.reject("Command window:destroy not allowed by ACL")),
    });
    let guards = 0;
    const workspace = {
      ensureDocumentCanClose: async () => {
        guards += 1;
        return true;
      },
      showStatusError: vi.fn(),
    };
    await registerCloseRequestHook(() => runQuitFlow(workspace, host), host);
    emit(closeRequestedEvent);
    await flush();
    expect(calls).toContain("quit_app");
    expect(isQuitInProgress()).toBe(true);
    // A second close request while the quit runs is not held back: the page asks to destroy the window.
    emit(closeRequestedEvent);
    await flush();
    expect(calls.filter((c) => c === "window:destroy")).toHaveLength(1);
    expect(guards).toBe(1);
    quitAnswer.resolve(null);
    await flush();
    expect(isQuitInProgress()).toBe(true);
    expect(workspace.showStatusError).not.toHaveBeenCalled();
  });

  it("after a failed quit_app reports the refusal and guards the next close request again", async () => {
    let quitAttempts = 0;
    const { host, calls, emit } = fakeHost({
      answer: async (cmd) => {
        if (cmd === "quit_app") {
          quitAttempts += 1;
          if (quitAttempts === 1) throw "bridge unavailable";
          return null;
        }
        throw "Command window:destroy not allowed by ACL";
      },
    });
    let guards = 0;
    const statuses: unknown[] = [];
    const workspace = {
      ensureDocumentCanClose: async () => {
        guards += 1;
        return true;
      },
      showStatusError: (e: unknown) => statuses.push(e),
    };
    await registerCloseRequestHook(() => runQuitFlow(workspace, host), host);
    emit(closeRequestedEvent);
    await flush();
    expect(calls.filter((c) => !c.startsWith("listen") && !c.startsWith("interception"))).toEqual(["quit_app", "window:destroy"]);
    expect(statuses).toEqual(["Command window:destroy not allowed by ACL"]);
    expect(isQuitInProgress()).toBe(false);
    // The window stayed; the next close request goes through the guard and quits.
    emit(closeRequestedEvent);
    await flush();
    expect(guards).toBe(2);
    expect(quitAttempts).toBe(2);
    expect(isQuitInProgress()).toBe(true);
  });

  it("asks the guard once while it is still asking", async () => {
    const answer = deferred<boolean>();
    const { host, calls } = fakeHost();
    let guards = 0;
    const workspace = {
      ensureDocumentCanClose: () => {
        guards += 1;
        return answer.promise;
      },
      showStatusError: vi.fn(),
    };
    const first = runQuitFlow(workspace, host);
    await runQuitFlow(workspace, host);
    answer.resolve(true);
    await first;
    expect(guards).toBe(1);
    expect(calls.filter((c) => c === "quit_app")).toHaveLength(1);
  });

  it("reports a failing guard and does not quit", async () => {
    const { host, calls } = fakeHost();
    const showStatusError = vi.fn();
    await runQuitFlow({ ensureDocumentCanClose: async () => Promise.reject(new Error("dialog failed")), showStatusError }, host);
    expect(showStatusError).toHaveBeenCalledWith(new Error("dialog failed"));
    expect(calls).toEqual([]);
  });

  it("closes the page's own window outside the desktop host", async () => {
    const { host, calls } = fakeHost({ desktop: false });
    await quitApplication(host);
    expect(calls).toEqual(["window.close"]);
    expect(isQuitInProgress()).toBe(false);
  });
});

describe("wired into the start", () => {
  beforeEach(() => resetAppSettingsModelForTests());

  it("a close request of the desktop window quits through quit_app while no workspace is wired", async () => {
    const commands: string[] = [];
    let sink: ((event: string, payload: unknown) => void) | undefined;
    const interception: boolean[] = [];
    vi.stubGlobal("__NESTKEEP_BRIDGE__", {
      invoke: async (cmd: string) => {
        commands.push(cmd);
        if (cmd === "read_app_settings") return null;
        if (cmd === "quit_app") return null;
        throw "NOT_IMPLEMENTED";
      },
      setEventSink: (fn: typeof sink) => {
        sink = fn;
      },
      setCloseInterception: async (on: boolean) => {
        interception.push(on);
      },
    });
    const session = createBootSession("windows", capabilitiesForProfile("windows"), defaultBootServices());
    render(<AppRoot session={session} />);
    await waitFor(() => expect(interception).toEqual([true]));
    await waitFor(() => expect(screen.getByTestId("app-root").dataset.settingsLoaded).toBe("true"));
    expect(commands).not.toContain("quit_app");
    sink!(closeRequestedEvent, null);
    await waitFor(() => expect(commands).toContain("quit_app"));
    expect(isQuitInProgress()).toBe(true);
  });
});
