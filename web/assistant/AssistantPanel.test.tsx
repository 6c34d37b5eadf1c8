// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { defaultLocalAiSettings, type LocalAiSettings } from "../app/settings";
import type { AgentCallbacks, WriteConfirmationRequest } from "./agentOrchestrator";
import { AssistantPanel, type AssistantAgentOptions, type AssistantPanelProps, type AssistantPanelServices } from "./AssistantPanel";
import type { AssistantMessage } from "./requestRun";

afterEach(cleanup);

const ready = { phase: "ready", engineRunning: true, modelName: "Basic – Test-Model" };
const settings: LocalAiSettings = { ...defaultLocalAiSettings(), enabled: true, selectedModelKey: "basic-3" };

interface Deferred<T> {
  promise: Promise<T>;
  resolve: (value: T) => void;
  reject: (error: unknown) => void;
}
function deferred<T>(): Deferred<T> {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((a, b) => {
    resolve = a;
    reject = b;
  });
  return { promise, resolve, reject };
}

/** Services whose agent runs the given behaviour; every created agent's callbacks are kept. */
function services(behaviour: (callbacks: AgentCallbacks, messages: readonly AssistantMessage[], signal: AbortSignal) => Promise<AssistantMessage>, overrides: Partial<AssistantPanelServices> = {}) {
  const agents: AssistantAgentOptions[] = [];
  const value: AssistantPanelServices = {
    getStatus: vi.fn(async () => ({ ...ready })),
    listModels: vi.fn(async () => []),
    startEngine: vi.fn(async () => ({ ...ready })),
    cancelGeneration: vi.fn(async () => undefined),
    stopEngine: vi.fn(async () => ({ phase: "installed", engineRunning: false })),
    saveReport: vi.fn(async () => true),
    createAgent: (options) => {
      agents.push(options);
      return { send: (messages, signal) => behaviour(options.callbacks, messages, signal) };
    },
    writeClipboard: vi.fn(async () => undefined),
    readImage: vi.fn(),
    now: () => new Date(2026, 2, 7, 9, 15, 2),
    ...overrides,
  };
  return { value, agents };
}

const answer = (content: string): AssistantMessage => ({ id: crypto.randomUUID(), role: "assistant", content, toolSummaries: ["get_net_wealth"] });
const proposal: WriteConfirmationRequest = {
  toolName: "create_owner",
  arguments: { name: "Alice", confirmationToken: "secret-token", documentRevision: 3 },
  target: "Alice",
  summary: "Create the owner Alice",
  destructive: false,
};

function panel(service: AssistantPanelServices, props: Partial<AssistantPanelProps> = {}) {
  const onActivityChange = vi.fn();
  const base: AssistantPanelProps = {
    locale: "en",
    settings,
    documentSessionId: "session-1",
    visible: true,
    applicationVersion: "1.2.3",
    platform: "windows",
    context: () => ({}) as never,
    contract: {} as never,
    onOpenSettings: vi.fn(),
    onActivityChange,
    onHideDiagnosticReportWarning: vi.fn(async () => undefined),
    services: service,
    ...props,
  };
  const view = render(<AssistantPanel {...base} />);
  return { ...view, onActivityChange, props: base, rerender: (next: Partial<AssistantPanelProps>) => view.rerender(<AssistantPanel {...base} {...next} />) };
}

const ask = async (question: string) => {
  const area = screen.getByPlaceholderText("Ask a question about your wealth...");
  fireEvent.change(area, { target: { value: question } });
  await act(async () => {
    fireEvent.keyDown(area, { key: "Enter" });
  });
};
const flush = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));

describe("AssistantPanel", () => {
  it("shows the welcome with the four examples in their order and Send disabled while the text is empty", async () => {
    const { value } = services(async () => answer("x"));
    panel(value);
    await flush();
    expect(screen.getAllByText("Runs locally on this computer").length).toBeGreaterThan(0);
    const examples = [...document.querySelectorAll(".assistant-examples button")].map((button) => button.textContent);
    expect(examples).toHaveLength(4);
    expect(examples[2]).toBe("Which asset has the best performance?");
    expect(examples[3]).toMatch(/quickly/);
    expect(screen.getByRole("button", { name: "Send" })).toHaveProperty("disabled", true);
  });

  it("without a model shows the notice, disables the text area and opens the settings", async () => {
    const { value } = services(async () => answer("x"));
    const { props } = panel(value, { settings: { ...settings, selectedModelKey: undefined } as LocalAiSettings });
    expect(screen.getByText("Install the Local AI model before activating the assistant.")).toBeTruthy();
    expect(screen.getByPlaceholderText("Ask a question about your wealth...")).toHaveProperty("disabled", true);
    fireEvent.click(screen.getByRole("button", { name: "Open AI settings" }));
    expect(props.onOpenSettings).toHaveBeenCalled();
  });

  it("types the answer with its tool summary, reports ready-unread while hidden and gives the focus back to the text area", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      const { value } = services(async (callbacks) => {
        callbacks.onState("analyzing");
        return answer("Your net wealth is 1,000 EUR.");
      });
      const { onActivityChange, rerender } = panel(value);
      rerender({ visible: false });
      await ask("What is my net wealth?");
      await act(async () => {
        await vi.advanceTimersByTimeAsync(200);
      });
      expect(screen.getByText("Tools used")).toBeTruthy();
      expect(onActivityChange).toHaveBeenCalledWith("running");
      expect(onActivityChange).toHaveBeenLastCalledWith("ready-unread");
      rerender({ visible: true });
      await ask("And tomorrow?");
      await act(async () => {
        await vi.advanceTimersByTimeAsync(200);
      });
      expect(document.activeElement).toBe(screen.getByPlaceholderText("Ask a question about your wealth..."));
    } finally {
      vi.useRealTimers();
    }
  });

  it("marks an answer whose confirmed write was refused as not made", async () => {
    const { value } = services(async () => ({ ...answer("Mallory was added."), refusedWrites: ["Creating an owner"] }));
    panel(value);
    await ask("Add Mallory as an owner");
    await screen.findByText("Mallory was added.");
    expect(screen.getByRole("alert").textContent).toBe(
      "The change was not made (Creating an owner): the application refused it. Whatever the answer says, the portfolio is unchanged.",
    );
  });

  it("does not send on Enter during an input-method composition", async () => {
    const { value } = services(async () => answer("x"));
    const createAgent = vi.spyOn(value, "createAgent");
    panel(value);
    const area = screen.getByPlaceholderText("Ask a question about your wealth...");
    fireEvent.change(area, { target: { value: "日本" } });
    await act(async () => {
      fireEvent.keyDown(area, { key: "Enter", isComposing: true });
      fireEvent.keyDown(area, { key: "Enter", keyCode: 229 });
    });
    await flush();
    expect(createAgent).not.toHaveBeenCalled();
    expect(screen.getByText("Send")).toBeTruthy();
  });

  it("shows a proposal with its action and target, hides the token, focuses Confirm, and Escape declines it", async () => {
    const decision = deferred<boolean>();
    const { value } = services(async (callbacks) => {
      const accepted = await callbacks.confirmWrite(proposal);
      decision.resolve(accepted);
      return answer(accepted ? "Done." : "Generation cancelled.");
    });
    panel(value);
    await ask("Add the owner Alice");
    await flush();
    expect(screen.getByText("Confirm the proposed action")).toBeTruthy();
    expect(screen.getByText("Create the owner Alice")).toBeTruthy();
    expect(screen.getAllByText("Waiting for your confirmation").length).toBeGreaterThan(0);
    const changes = document.querySelector(".assistant-confirmation pre")!.textContent!;
    expect(changes).toContain("Alice");
    expect(changes).not.toContain("secret-token");
    expect(document.activeElement?.textContent).toBe("Confirm");
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(await decision.promise).toBe(false);
    expect(screen.queryByText("Confirm the proposed action")).toBeNull();
  });

  it("Stop declines a pending confirmation, shows the cancellation and brings Send back", async () => {
    const decision = deferred<boolean>();
    const { value } = services(async (callbacks, _messages, signal) => {
      const accepted = await callbacks.confirmWrite(proposal);
      decision.resolve(accepted);
      return answer(accepted ? "Done." : "Generation cancelled.");
    });
    panel(value);
    await ask("Add the owner Alice");
    await flush();
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Stop" }));
    });
    expect(await decision.promise).toBe(false);
    await flush();
    expect(screen.queryByText("Confirm the proposed action")).toBeNull();
    expect(screen.getByText("Generation cancelled.")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Send" })).toBeTruthy();
    expect(value.cancelGeneration).toHaveBeenCalled();
    expect(document.querySelectorAll(".assistant-message.assistant")).toHaveLength(0);
  });

  it("a request still starting the engine after New conversation never writes over the next one", async () => {
    const engine = deferred<typeof ready>();
    let starts = 0;
    const second = deferred<AssistantMessage>();
    const { value } = services(async () => second.promise, {
      startEngine: vi.fn(async () => {
        starts += 1;
        return starts === 1 ? engine.promise : { ...ready };
      }),
    });
    panel(value);
    await ask("First question");
    await flush();
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "New conversation" }));
    });
    // The old request is still waiting in the engine start; a new one can begin.
    await ask("Second question");
    await flush();
    expect(screen.getByRole("button", { name: "Stop" })).toBeTruthy();
    await act(async () => {
      engine.resolve({ ...ready });
    });
    await flush();
    expect(screen.queryByText("Generation cancelled.")).toBeNull();
    expect(screen.getByRole("button", { name: "Stop" })).toBeTruthy();
    expect(screen.queryByText("First question")).toBeNull();
    await act(async () => {
      second.resolve(answer("Second answer"));
    });
    expect(await screen.findByText("Second answer")).toBeTruthy();
  });

  it("starts the engine without waiting for the status read, and shows the model loading while it starts", async () => {
    const status = deferred<{ phase: string; engineRunning: boolean }>();
    const engine = deferred<typeof ready>();
    const getStatus = vi.fn(async () => ({ ...ready }));
    const { value } = services(async () => answer("The answer"), { getStatus, startEngine: vi.fn(async () => engine.promise) });
    panel(value);
    await flush();
    getStatus.mockImplementation(() => status.promise as never);
    await ask("What is my net wealth?");
    await flush();
    expect(value.startEngine).toHaveBeenCalledTimes(1);
    await act(async () => status.resolve({ phase: "installed", engineRunning: false }));
    expect(screen.getAllByText(/Loading the model/).length).toBeGreaterThan(0);
    await act(async () => engine.resolve({ ...ready }));
    expect(await screen.findByText("The answer")).toBeTruthy();
  });

  it("a status read that answers after the engine started shows no loading", async () => {
    const status = deferred<{ phase: string; engineRunning: boolean }>();
    const getStatus = vi.fn(async () => ({ ...ready }));
    const reply = deferred<AssistantMessage>();
    const { value } = services(async () => reply.promise, { getStatus });
    panel(value);
    await flush();
    getStatus.mockImplementation(() => status.promise as never);
    await ask("What is my net wealth?");
    await flush();
    await act(async () => status.resolve({ phase: "installed", engineRunning: false }));
    expect(screen.queryByText(/Loading the model/)).toBeNull();
    await act(async () => reply.resolve(answer("Done")));
  });

  it("an engine error shows its text and keeps the question", async () => {
    const { value } = services(async () => {
      throw new Error("AI_HTTP_503");
    });
    const { onActivityChange, rerender } = panel(value);
    rerender({ visible: false });
    await ask("What is my net wealth?");
    await flush();
    expect(screen.getByText("The local AI engine rejected the request.")).toBeTruthy();
    expect(screen.getByText("What is my net wealth?")).toBeTruthy();
    expect(onActivityChange).toHaveBeenLastCalledWith("error-unread");
  });

  it("a new document session clears the conversation, says why and stops the engine", async () => {
    const { value } = services(async () => answer("ok"));
    const { rerender } = panel(value);
    await ask("Hello");
    await act(async () => new Promise((resolve) => setTimeout(resolve, 50)));
    rerender({ documentSessionId: "session-2" });
    await flush();
    expect(screen.getByText("The conversation was cleared because the open portfolio changed.")).toBeTruthy();
    expect(screen.queryByText("Hello")).toBeNull();
    expect(value.stopEngine).toHaveBeenCalled();
  });

  it("pasting adds at most three pictures and shows the limits for a refused one", async () => {
    const refused = new File(["GIF89a"], "a.gif", { type: "image/gif" });
    let count = 0;
    const { value } = services(async () => answer("x"), {
      readImage: vi.fn(async (file: File) => {
        if (file.type === "image/gif") throw new Error("AI_IMAGE_INVALID");
        count += 1;
        return { id: `image-${count}`, mimeType: "image/png", dataBase64: "AAAA", size: 3, width: 1, height: 1 };
      }),
    });
    panel(value);
    const area = screen.getByPlaceholderText("Ask a question about your wealth...");
    const png = (name: string) => new File(["x"], name, { type: "image/png" });
    await act(async () => {
      fireEvent.paste(area, { clipboardData: { files: [refused] } });
    });
    await flush();
    expect(screen.getByText("Use a PNG, JPEG or WebP image up to 5 MB and 4096 x 4096 pixels.")).toBeTruthy();
    await act(async () => {
      fireEvent.paste(area, { clipboardData: { files: [png("1"), png("2"), png("3"), png("4")] } });
    });
    await flush();
    expect(document.querySelectorAll(".assistant-image-list li")).toHaveLength(3);
    expect(screen.queryByText("Use a PNG, JPEG or WebP image up to 5 MB and 4096 x 4096 pixels.")).toBeNull();
    await act(async () => {
      fireEvent.paste(area, { clipboardData: { files: [png("5")] } });
    });
    await flush();
    expect(document.querySelectorAll(".assistant-image-list li")).toHaveLength(3);
  });

  it("the report: the warning, the setting stored before saving, the saved line; with the setting no dialog", async () => {
    const { value } = services(async () => answer("x"));
    const { props, rerender } = panel(value);
    await flush();
    fireEvent.click(screen.getByRole("button", { name: "Create a diagnostic report" }));
    expect(screen.getByRole("dialog", { name: "Diagnostic report" })).toBeTruthy();
    fireEvent.click(screen.getByLabelText("Do not show this message again"));
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Create report" }));
    });
    await flush();
    expect(props.onHideDiagnosticReportWarning).toHaveBeenCalled();
    expect(value.saveReport).toHaveBeenCalledWith(expect.objectContaining({ schemaVersion: "1.0", pendingProposal: null, conversation: [] }), "nestkeep-localai-report-2026-03-07-091502.json", "Diagnostic report");
    expect(screen.getByText("Diagnostic report saved.")).toBeTruthy();
    rerender({ settings: { ...settings, hideDiagnosticReportWarning: true } });
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Create a diagnostic report" }));
    });
    await flush();
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(value.saveReport).toHaveBeenCalledTimes(2);
  });

  it("Cancel in the warning stores nothing even with the box ticked; a failed save shows the alert", async () => {
    const { value } = services(async () => answer("x"), { saveReport: vi.fn(async () => Promise.reject(new Error("AI_REPORT_WRITE_FAILED"))) });
    const { props } = panel(value);
    fireEvent.click(screen.getByRole("button", { name: "Create a diagnostic report" }));
    fireEvent.click(screen.getByLabelText("Do not show this message again"));
    fireEvent.click(screen.getAllByRole("button", { name: "Cancel" })[1]!);
    expect(props.onHideDiagnosticReportWarning).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("button", { name: "Create a diagnostic report" }));
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Create report" }));
    });
    await flush();
    expect(screen.getByRole("alert").textContent).toBe("The diagnostic report could not be saved.");
  });
});
