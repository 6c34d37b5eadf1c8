// @vitest-environment jsdom
// The problem-report dialog as a user drives it: what enables sending, what
// is sent, what is kept, and which texts are shown.
import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ProblemReportDialog, type ProblemReportDialogProps } from "./ProblemReportDialog";
import type { ProblemReport } from "./problemReport";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root;
let host: HTMLDivElement;
let urls = 0;
beforeEach(() => {
  urls = 0;
  vi.stubGlobal("URL", Object.assign(URL, { createObjectURL: () => `blob:preview-${++urls}`, revokeObjectURL: vi.fn() }));
});
afterEach(() => {
  act(() => root.unmount());
  host.remove();
  document.body.innerHTML = "";
  vi.unstubAllGlobals();
});

function open(props: Partial<ProblemReportDialogProps> = {}) {
  const submit = vi.fn(async (_report: ProblemReport) => ({ reference: "PR-2026-17" }));
  const onSavePreferences = vi.fn(async () => undefined);
  const onClose = vi.fn();
  host = document.createElement("div");
  document.body.appendChild(host);
  root = createRoot(host);
  act(() =>
    root.render(
      <ProblemReportDialog locale="en" appVersion="1.7.6" submit={submit} onSavePreferences={onSavePreferences} onClose={onClose} {...props} />,
    ),
  );
  return { submit: (props.submit as typeof submit | undefined) ?? submit, onSavePreferences: (props.onSavePreferences as typeof onSavePreferences | undefined) ?? onSavePreferences, onClose };
}

const q = <T extends Element>(selector: string) => document.querySelector(selector) as T;
const sendButton = () => [...document.querySelectorAll("button")].find((b) => /Send report|Sending/.test(b.textContent ?? "")) as HTMLButtonElement;
const editorEl = () => q<HTMLDivElement>(".problem-report-editor");
const errorText = () => q(".problem-report-error")?.textContent ?? "";

function typeInto(input: HTMLInputElement, value: string) {
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
  act(() => {
    setter.call(input, value);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  });
}
function describeProblem(html: string) {
  act(() => {
    editorEl().innerHTML = html;
    editorEl().dispatchEvent(new Event("input", { bubbles: true }));
  });
}
function check(label: string, on: boolean) {
  const box = [...document.querySelectorAll("label.problem-report-check")].find((l) => l.textContent?.includes(label))!.querySelector("input")!;
  if (box.checked !== on) act(() => box.click());
}
async function click(button: HTMLButtonElement) {
  await act(async () => button.click());
}
function chooseFiles(testId: string, files: File[]) {
  const input = q<HTMLInputElement>(`[data-testid="${testId}"]`);
  Object.defineProperty(input, "files", { value: files, configurable: true });
  act(() => input.dispatchEvent(new Event("change", { bubbles: true })));
}
const fileOf = (name: string, size: number, type = "") => new File([new Uint8Array(size)], name, { type });

describe("ProblemReportDialog", () => {
  it("sends only with a title and a description, and keeps the e-mail out while notification is off", async () => {
    const { submit, onSavePreferences } = open({ preferences: { includeTechnicalInfo: false, notifyWhenResolved: false, contactEmail: "old@example.org" } });
    expect(document.activeElement).toBe(q("input[type=text]"));
    expect(sendButton().disabled).toBe(true);
    typeInto(q("input[type=text]"), "  Import fails ");
    expect(sendButton().disabled).toBe(true);
    describeProblem("<b>crash</b><ol><li>first</li><li>second</li></ol>");
    expect(sendButton().disabled).toBe(false);
    expect(q<HTMLInputElement>("input[type=email]").disabled).toBe(true);
    await click(sendButton());
    const sent = submit.mock.calls[0][0];
    expect(sent).toMatchObject({
      title: "Import fails",
      messageMarkdown: "**crash**\n\n1. first\n2. second",
      category: "Bug",
      severity: "Annoying",
      appVersion: "1.7.6",
      language: "en-US",
      notifyWhenResolved: false,
    });
    expect(typeof sent.os).toBe("string");
    expect("contactEmail" in sent).toBe(false);
    expect("metadata" in sent).toBe(false);
    expect(onSavePreferences).toHaveBeenCalledWith({ includeTechnicalInfo: false, notifyWhenResolved: false, contactEmail: "old@example.org" });
    expect(document.body.textContent).toContain("Report sent");
    expect(q("strong").textContent).toBe("PR-2026-17");
  });

  it("asks for a valid e-mail when notification is on, and saves it trimmed after a send", async () => {
    const { submit, onSavePreferences } = open();
    typeInto(q("input[type=text]"), "t");
    describeProblem("d");
    check("Notify me", true);
    expect(sendButton().disabled).toBe(true);
    for (const bad of ["me@example", "me @example.org"]) {
      typeInto(q("input[type=email]"), bad);
      expect(sendButton().disabled).toBe(true);
    }
    typeInto(q("input[type=email]"), "  me@example.org  ");
    expect(sendButton().disabled).toBe(false);
    await click(sendButton());
    expect(submit.mock.calls[0][0]).toMatchObject({ contactEmail: "me@example.org", notifyWhenResolved: true });
    expect(submit.mock.calls[0][0].metadata).toMatchObject({ appVersion: "1.7.6", language: "en-US" });
    expect(onSavePreferences).toHaveBeenCalledWith({ includeTechnicalInfo: true, notifyWhenResolved: true, contactEmail: "me@example.org" });
  });

  it("shows the unavailable text and keeps the form after a failure; preferences stay unsaved", async () => {
    const submit = vi.fn(async () => {
      throw "OSTREL_SERVICE_UNAVAILABLE";
    });
    const { onSavePreferences } = open({ submit });
    typeInto(q("input[type=text]"), "t");
    describeProblem("details");
    await click(sendButton());
    expect(errorText()).toBe("The report could not be sent. Check your Internet connection and try again.");
    expect(onSavePreferences).not.toHaveBeenCalled();
    expect(q<HTMLInputElement>("input[type=text]").value).toBe("t");
    expect(editorEl().textContent).toBe("details");
  });

  it("keeps showing the reference when saving the preferences fails afterwards", async () => {
    const onSavePreferences = vi.fn(async () => {
      throw new Error("disk full");
    });
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    open({ onSavePreferences });
    typeInto(q("input[type=text]"), "t");
    describeProblem("d");
    await click(sendButton());
    expect(q("strong").textContent).toBe("PR-2026-17");
  });

  it("refuses a description over 200,000 characters", async () => {
    const { submit } = open();
    typeInto(q("input[type=text]"), "t");
    describeProblem("x".repeat(200_001));
    await click(sendButton());
    expect(errorText()).toBe("The description is too long to be sent.");
    expect(submit).not.toHaveBeenCalled();
  });

  it("adds a batch of files only when the whole batch passes", () => {
    open();
    chooseFiles("problem-report-files", Array.from({ length: 6 }, (_, i) => fileOf(`f${i}.pdf`, 4 * 1024 * 1024)));
    expect(errorText()).toBe("The total attachment size must stay below 20 MB.");
    expect(document.querySelectorAll(".problem-report-attachments li")).toHaveLength(0);
    chooseFiles("problem-report-files", [fileOf("a.png", 10), fileOf("b.exe", 10)]);
    expect(errorText()).toBe("This file format is not accepted.");
    chooseFiles("problem-report-files", Array.from({ length: 5 }, (_, i) => fileOf(`f${i}.pdf`, 4 * 1024 * 1024)));
    expect(errorText()).toBe("");
    expect(document.querySelectorAll(".problem-report-attachments li")).toHaveLength(5);
    expect(q(".problem-report-total").textContent).toBe("20 Mo / 20 Mo");
    expect(q(".problem-report-attachment-meta").textContent).toBe("PDF - 4 Mo");
  });

  it("inserts pasted images into the text and removes them with their attachment", async () => {
    const { submit } = open();
    typeInto(q("input[type=text]"), "t");
    const now = vi.spyOn(Date, "now").mockReturnValue(1767225600000);
    const items = [fileOf("x", 3, "image/png"), fileOf("y", 4, "image/png")].map((f) => ({ type: f.type, getAsFile: () => f }));
    const paste = new Event("paste", { bubbles: true, cancelable: true });
    Object.defineProperty(paste, "clipboardData", { value: { items } });
    act(() => editorEl().dispatchEvent(paste));
    now.mockRestore();
    expect(paste.defaultPrevented).toBe(true);
    const names = [...document.querySelectorAll(".problem-report-attachment-name")].map((n) => n.textContent);
    expect(names).toEqual(["pasted-image-1767225600000-1.png", "pasted-image-1767225600000-2.png"]);
    expect([...editorEl().querySelectorAll("img")].map((i) => i.getAttribute("alt"))).toEqual(names);
    act(() => (document.querySelector('button[aria-label="Remove attachment"]') as HTMLButtonElement).click());
    expect([...editorEl().querySelectorAll("img")].map((i) => i.getAttribute("alt"))).toEqual(["pasted-image-1767225600000-2.png"]);
    await click(sendButton());
    expect(submit.mock.calls[0][0].messageMarkdown).toBe("![pasted-image-1767225600000-2.png](attachment:pasted-image-1767225600000-2.png)");
    expect(submit.mock.calls[0][0].attachments.map((f) => f.name)).toEqual(["pasted-image-1767225600000-2.png"]);
  });
});
