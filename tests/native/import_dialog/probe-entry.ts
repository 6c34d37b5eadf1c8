// Driven in the real window: a new portfolio with a due smart-import
// schedule, the import dialog opened from its row, the PDF statement chosen
// (read by pdf.js from the application's own assets), analysed by the real
// inference server, up to the review or the error report.
import { importDialogFixture } from "../../e2e/pages/import-dialog-fixture";

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

// What the open dialog says while a step waits, so that a time-out names the step and what was on screen.
const dialogState = () =>
  [...document.querySelectorAll('[role="dialog"]')]
    .map((element) => (element as HTMLElement).innerText.replace(/\s+/g, " ").trim().slice(0, 300))
    .join(" | ");

async function until<T>(what: string, find: () => T | null | undefined | false, seconds: number): Promise<T> {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const found = find();
    if (found) return found;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}; the dialog showed: ${dialogState() || "(none)"}`);
    await sleep(100);
  }
}

const button = (root: ParentNode, text: string | RegExp) =>
  [...root.querySelectorAll("button")].find((element) => (typeof text === "string" ? element.textContent?.trim() === text || element.getAttribute("aria-label") === text : text.test(element.textContent ?? "")));

const key = (target: Element, name: string) =>
  target.dispatchEvent(new KeyboardEvent("keydown", { key: name, bubbles: true, cancelable: true }));

/**
 * The review's detected-value list from the keyboard, when the model's answer
 * offers one: ArrowDown opens it without choosing, Escape closes only the list.
 */
async function reviewFromTheKeyboard(): Promise<string> {
  const chooser = document.querySelector<HTMLButtonElement>("[data-detected-chooser]");
  if (chooser === null) {
    const toggles = [...document.querySelectorAll<HTMLButtonElement>('.import-review-item-toggle[aria-expanded="false"]')];
    for (const toggle of toggles) toggle.click();
    await sleep(200);
  }
  const found = document.querySelector<HTMLButtonElement>("[data-detected-chooser]");
  if (found === null) return "no detected value offered";
  const field = found.closest("[data-field]")?.querySelector<HTMLInputElement>("[data-field-input]");
  const before = field?.value;
  found.focus();
  key(found, "ArrowDown");
  await until("the detected-value list", () => document.querySelector('[role="listbox"]'), 5);
  if (field?.value !== before) return "ArrowDown chose a value";
  key(found, "Escape");
  await sleep(200);
  if (document.querySelector('[role="listbox"]') !== null) return "Escape left the list open";
  if (document.querySelector("[data-review-headline]") === null) return "Escape closed the review";
  return "ok";
}

export async function probe(pdfBase64: string) {
  try {
    await until("the start", () => document.querySelector('[data-startup-file-checked="true"][data-settings-loaded="true"]'), 60);
    (document.querySelector(".welcome-create") as HTMLButtonElement).click();
    await until("an open document", () => {
      if (document.querySelector(".app-shell.document-open")) return true;
      (document.querySelector('[role="dialog"] .primary-action') as HTMLButtonElement | null)?.click();
      return false;
    }, 30);
    const now = new Date();
    const today = `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, "0")}-${String(now.getDate()).padStart(2, "0")}`;
    const workspace = (window as unknown as { __nestkeepWorkspace: { updateDocument: (updater: () => unknown) => void } }).__nestkeepWorkspace;
    workspace.updateDocument(() => importDialogFixture(today));
    const navigation = await until("the update centre item", () => [...document.querySelectorAll(".desktop-navigation-item")].find((item) => item.textContent?.includes("Your wealth update center")) as HTMLElement | undefined, 10);
    navigation.click();
    const update = await until("the row's Smart import button", () => button(document, "Update · Smart import"), 10);
    update.click();
    const dialog = await until("the import dialog", () => [...document.querySelectorAll('[role="dialog"]')].find((element) => element.textContent?.includes("Smart import · Broker account")), 30);
    const input = await until("the file input", () => dialog.querySelector<HTMLInputElement>("input[data-import-file]"), 10);
    const bytes = Uint8Array.from(atob(pdfBase64), (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([bytes], "statement-2p.pdf", { type: "application/pdf" }));
    input.files = transfer.files;
    input.dispatchEvent(new Event("change", { bubbles: true }));
    const description = await until("the source", () => dialog.querySelector("[data-source-description]")?.textContent ?? dialog.querySelector("[data-import-message]")?.textContent, 60);
    const preview = dialog.querySelector(".import-source-text")?.textContent ?? "";
    (await until("Analyze source", () => button(dialog, "Analyze source"), 5)).click();
    const started = Date.now();
    // The engine's counts shown while the analysis runs (tokens read of all, tokens written).
    let tokens = "";
    const outcome = await until(
      "the review or an error",
      () => {
        const shown = document.querySelector("[data-import-tokens]")?.textContent ?? "";
        if (shown !== "") tokens = shown;
        const headline = document.querySelector("[data-review-headline]")?.textContent;
        if (headline) return { review: headline, groups: [...document.querySelectorAll("[data-group]")].map((group) => group.getAttribute("data-group")) };
        const report = document.querySelector('[aria-labelledby="import-error-report-title"]');
        if (report) return { error: report.querySelector('[role="alert"]')?.textContent ?? "", code: report.querySelector("[data-error-code]")?.textContent ?? "" };
        return undefined;
      },
      // The engine's output is capped by the run script, so this is bounded by the work; the limit only
      // catches a read that never ends on a very busy machine.
      600,
    );
    const keyboard = "review" in outcome ? await reviewFromTheKeyboard() : "no review";
    // Closing the window asks about the unsaved portfolio: answer "No" from here on.
    window.setInterval(() => {
      const no = [...document.querySelectorAll('[role="dialog"] button')].find((element) => element.textContent?.trim() === "No") as HTMLButtonElement | undefined;
      no?.click();
    }, 100);
    return { origin: location.origin, description, previewStart: preview.slice(0, 40), seconds: Math.round((Date.now() - started) / 1000), tokens, keyboard, ...outcome };
  } catch (error) {
    return { failed: (error as Error).message, body: document.body.innerText.slice(0, 2000) };
  }
}
