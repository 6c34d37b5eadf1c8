// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { defaultLocalAiSettings } from "../../app/settings";
import { portfolio, supportSchedule } from "../../imports/testFixtures";
import { IntelligentImportDialog } from "./IntelligentImportDialog";
import type { IntelligentImportDialogProps } from "./intelligentImport";

afterEach(cleanup);

function renderDialog(patch: Partial<IntelligentImportDialogProps> = {}) {
  const props: IntelligentImportDialogProps = {
    document: portfolio(),
    target: supportSchedule.target,
    schedule: supportSchedule,
    locale: "en",
    engineEnabled: true,
    engineBusy: false,
    localAiSettings: { ...defaultLocalAiSettings(), enabled: true },
    onSaveInformation: vi.fn(),
    onRemoveMatchingRule: vi.fn(),
    onApply: vi.fn(() => ({ ok: false as const, reason: "stale" as const })),
    onClose: vi.fn(),
    ...patch,
  };
  render(<IntelligentImportDialog {...props} />);
  return props;
}

async function chooseCsv() {
  const input = document.querySelector<HTMLInputElement>("input[data-import-file]")!;
  const text = "Name;Quantity\nAir Liquide;35\n";
  const file = new File([text], "lines.csv", { type: "text/csv" });
  // jsdom's File has no arrayBuffer().
  Object.defineProperty(file, "arrayBuffer", { value: async () => new TextEncoder().encode(text).buffer });
  await act(async () => {
    fireEvent.change(input, { target: { files: [file] } });
  });
  await waitFor(() => expect(document.querySelector("[data-source-description]")?.textContent).toBe("lines.csv · CSV · 0 kB"));
}

describe("IntelligentImportDialog", () => {
  it("opens on the source page with the focus on Choose a file and the steps listed", () => {
    renderDialog();
    expect(screen.getByRole("dialog", { name: "Smart import · Broker" })).toBeTruthy();
    expect(document.activeElement?.textContent).toContain("Choose a file");
    expect([...document.querySelectorAll(".import-steps li")].map((step) => step.textContent)).toEqual(["Update source", "Analysis", "Review"]);
    expect(document.querySelector("[data-model-label]")?.textContent).toBe("No model selected");
  });

  it("while the assistant answers, Analyze saves the information, shows the unavailable text and offers a report with AI_ENGINE_UNAVAILABLE", async () => {
    const props = renderDialog({ engineBusy: true });
    await chooseCsv();
    fireEvent.change(screen.getByRole("textbox"), { target: { value: "Amounts are in EUR." } });
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Analyze source" }));
    });
    expect(props.onSaveInformation).toHaveBeenCalledWith("Amounts are in EUR.");
    const report = screen.getByRole("dialog", { name: "Smart import failed" });
    expect(report.querySelector("[data-error-code]")?.textContent).toBe("AI_ENGINE_UNAVAILABLE");
    expect(report.textContent).toContain("The local engine is unavailable or busy. Check AI settings and retry.");
    expect(screen.getAllByRole("alert").some((element) => element.textContent === "The local engine is unavailable or busy. Check AI settings and retry.")).toBe(true);
  });

  it("ends a reading that never finishes at once on Cancel, says so in the drop zone and frees the source buttons", async () => {
    renderDialog();
    const input = document.querySelector<HTMLInputElement>("input[data-import-file]")!;
    const file = new File(["%PDF-1.4"], "stalled.pdf");
    Object.defineProperty(file, "arrayBuffer", { value: () => new Promise<ArrayBuffer>(() => undefined) });
    await act(async () => {
      fireEvent.change(input, { target: { files: [file] } });
    });
    expect(screen.getByRole("status").textContent).toBe("Reading file…");
    expect((screen.getByRole("button", { name: /Choose a file/ }) as HTMLButtonElement).disabled).toBe(true);
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    });
    const line = document.querySelector('[data-drop-zone] [data-import-message="source"]')!;
    expect(line.textContent).toBe("Reading cancelled.");
    expect(document.activeElement).toBe(line);
    expect((screen.getByRole("button", { name: /Choose a file/ }) as HTMLButtonElement).disabled).toBe(false);
    expect(screen.queryByText("Reading file…")).toBeNull();
  });

  it("shows a refused file's message in the drop zone, under the source buttons, with the focus on it", async () => {
    renderDialog();
    const input = document.querySelector<HTMLInputElement>("input[data-import-file]")!;
    await act(async () => {
      fireEvent.change(input, { target: { files: [new File(["x"], "report.docx")] } });
    });
    const line = document.querySelector('[data-drop-zone] [data-import-message="source"]')!;
    expect(line.getAttribute("role")).toBe("alert");
    expect(line.textContent).not.toBe("");
    expect(document.activeElement).toBe(line);
  });

  it("refuses a drop of two files and keeps the current source", async () => {
    renderDialog();
    await chooseCsv();
    const zone = document.querySelector("[data-drop-zone]")!;
    fireEvent.drop(zone, { dataTransfer: { files: [new File(["a"], "a.csv"), new File(["b"], "b.csv")] } });
    expect(screen.getByRole("alert").textContent).toBe("Drop one file at a time.");
    expect(document.querySelector("[data-source-description]")?.textContent).toBe("lines.csv · CSV · 0 kB");
  });
});

describe("the analysis's acquisition", () => {
  it("acquires each reference once, applies it to its copy of the document, and records it", async () => {
    const { acquisitionWrapper } = await import("./IntelligentImportDialog");
    const { ImportDiagnostics } = await import("../../imports/importDiagnostics");
    const rate = { from: "USD", to: "EUR", rate: 0.9, updatedAt: "2026-03-05T10:00:00.000Z" };
    const acquire = vi.fn(async () => ({ request: { kind: "exchangeRate" as const, from: "USD", to: "EUR" }, value: 0.9, source: "manual" as const, retrievedAt: null, exchangeRate: rate }));
    const diagnostics = new ImportDiagnostics(true);
    const captured = portfolio();
    const wrapper = acquisitionWrapper({ acquire, getDocument: () => captured }, captured, diagnostics, new AbortController().signal);
    const request = { kind: "exchangeRate" as const, from: "USD", to: "EUR" };
    const [first, second] = await Promise.all([wrapper.acquire(request), wrapper.acquire(request)]);
    expect(first).toBe(second);
    expect(acquire).toHaveBeenCalledTimes(1);
    expect(Object.values(wrapper.document().exchangeRates ?? {})).toContainEqual(rate);
    expect(Object.values(captured.exchangeRates ?? {})).not.toContainEqual(rate);
    const recorded = diagnostics.snapshot().events.filter((event) => event.stage === "reference-acquired");
    expect(recorded.map((event) => [event.outcome, event.kind, event.source])).toEqual([["succeeded", "exchangeRate", "manual"]]);
  });
});
