// The import review driven from the keyboard in the real window: the review
// of a statement is shown on the page, and its detected-value list and its
// interpretation dialog get the keys a user would press.
import { createElement } from "react";
import { createRoot } from "react-dom/client";
import { buildImportReview, type ImportReview } from "../../../web/imports/review";
import type { ImportResult } from "../../../web/imports/importValidation";
import { detection, extraction, portfolio, property, supportSchedule } from "../../../web/imports/testFixtures";
import { ImportReviewScreen } from "../../../web/workspace/updates/ImportReviewScreen";

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));
const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
const key = (target: Element, name: string) => target.dispatchEvent(new KeyboardEvent("keydown", { key: name, bubbles: true, cancelable: true }));

export async function probe() {
  const document_ = portfolio();
  const lines = extraction([
    detection({ name: "Livret mystère", family: "savings", kind: "asset", properties: [property("balance", 120), property("interestRate", 2.5), property("balance", 130)] }),
    detection({ name: "Unknown line", family: "unknown", kind: "unknown", properties: [property("quantity", 3)] }),
  ]);
  let review: ImportReview = buildImportReview(document_, supportSchedule, lines);
  const host = document.createElement("div");
  document.body.append(host);
  const root = createRoot(host);
  const show = () => root.render(createElement(ImportReviewScreen, { document: document_, scope: supportSchedule, result: lines as unknown as ImportResult, review, locale: "en", onChange: (next: ImportReview) => ((review = next), show()) }));
  show();
  await frames();
  const escapes: string[] = [];
  document.addEventListener("keydown", (event) => event.key === "Escape" && escapes.push("seen"), true);
  const result: Record<string, unknown> = { origin: location.origin };
  const initial = review;
  try {
    let chooser: HTMLButtonElement | null = null;
    for (let tries = 0; tries < 100 && chooser === null; tries += 1) {
      chooser = host.querySelector<HTMLButtonElement>('[data-field="balance"] [data-detected-chooser]');
      if (chooser === null) await sleep(50);
    }
    if (chooser === null) throw new Error("no detected-value list in the review");
    chooser.focus();
    key(chooser, "ArrowDown");
    await frames();
    const list = () => document.querySelector('[role="listbox"]');
    const options = () => [...(list()?.querySelectorAll('[role="option"]') ?? [])].map((option) => option.getAttribute("aria-selected"));
    const balance = () => review.items.find((item) => item.name === "Livret mystère")?.values.balance;
    result.before = balance();
    result.openedWithoutChoosing = list() !== null && balance() === result.before;
    key(chooser, "End");
    await frames();
    result.endSelects = options();
    key(chooser, "Escape");
    await frames();
    result.escapeClosesOnlyTheList = list() === null && escapes.length === 0;
    key(chooser, "ArrowDown");
    await frames();
    key(chooser, "End");
    key(chooser, "Enter");
    await frames();
    result.after = balance();
    result.changed = review !== initial;
    result.enterChoseLast = list() === null && balance() === "130";
    const identify = [...host.querySelectorAll("button")].find((button) => button.textContent === "Identify this item")!;
    identify.click();
    await frames();
    result.radioFocused = (document.activeElement as HTMLInputElement | null)?.type === "radio";
    const creation = [...document.querySelectorAll("label")].find((label) => label.textContent === "New item to create")?.querySelector("input");
    if (creation == null) throw new Error("no creation choice");
    creation.focus();
    creation.click();
    await frames();
    key(creation, "Enter");
    await frames();
    await sleep(50);
    result.unknown = review.items.find((item) => item.name === "Unknown line")?.interpretation;
    result.enterConfirmed = document.querySelector('[aria-labelledby="import-interpretation-title"]') === null && review.items.find((item) => item.name === "Unknown line")?.interpretation === "new";
  } catch (error) {
    result.failed = (error as Error).message;
  }
  root.unmount();
  host.remove();
  return result;
}
