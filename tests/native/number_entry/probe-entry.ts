// Driven in the real window, in the language its settings choose: amounts
// typed as that language writes them into the missing-rate prompt, a budget
// balance and entry, the manual update grid, a deposit and an asset's
// balance, each read back from the document; and a text that is not a number
// typed first into each, which must keep its dialog open on the field with
// the language's hint. Typing goes through the engine's own text insertion.
import { budgetFixture, labels, updatesFixture } from "../../e2e/pages/number-entry-fixture";

type Texts = ReturnType<typeof labels>;
type Doc = Record<string, unknown> & {
  exchangeRates: Record<string, { rate: number }>;
  savingsAccountAssets: { id: string; balance: number }[];
  securitiesAssets: { id: string; quantity: number }[];
  budgets: { entries: { name: string; amount: number }[] }[];
};
interface Workspace {
  latestDocument: () => Doc;
  updateDocument: (updater: (document: Doc) => unknown) => void;
}

const typedByLocale = {
  de: { balance: ["1.234,5", 1234.5], entry: ["1.200,50", 1200.5], grid: ["12,5", 12.5], rate: ["0,9235", 0.9235], deposit: ["1,5", 1.5], assetBalance: ["450.000", 450000], refused: "12,345.6" },
  en: { balance: ["1,234.5", 1234.5], entry: ["1,200.50", 1200.5], grid: ["1,5", 1.5], rate: ["0.9235", 0.9235], deposit: ["450,000", 450000], assetBalance: ["1,234.5", 1234.5], refused: "$1,200" },
} as const;

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

async function until<T>(what: string, find: () => T | null | undefined | false, seconds = 10): Promise<T> {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const found = find();
    if (found) return found;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

const workspace = () => (window as unknown as { __nestkeepWorkspace: Workspace }).__nestkeepWorkspace;
const dialogs = () => [...document.querySelectorAll<HTMLElement>('section[role="dialog"]')];
const topDialog = () => dialogs().at(-1);
const byText = <E extends Element>(root: ParentNode, selector: string, text: string) =>
  [...root.querySelectorAll<E>(selector)].find((element) => element.textContent?.trim() === text || element.getAttribute("aria-label") === text);
const labelled = (root: ParentNode, text: string) =>
  [...root.querySelectorAll<HTMLInputElement>("input")].find(
    (input) => input.getAttribute("aria-label") === text || (input.id !== "" && root.querySelector(`label[for="${CSS.escape(input.id)}"]`)?.textContent?.trim() === text),
  );

/** Replaces the field's text as typing would, through the engine's editing. */
function typeInto(input: HTMLInputElement, text: string): void {
  input.focus();
  input.select();
  if (!document.execCommand("insertText", false, text)) throw new Error("the engine refused to insert text");
}

function leave(input: HTMLInputElement): void {
  input.blur();
}

/** A refused text, then the confirming button: the dialog stays, on the field, with the hint. */
async function refusedKeepsDialog(what: string, dialog: HTMLElement, input: () => HTMLInputElement, confirm: () => HTMLButtonElement, text: string, texts: Texts) {
  typeInto(input(), text);
  leave(input());
  confirm().click();
  await until(`${what}: the hint`, () => [...dialog.querySelectorAll('[role="alert"]')].some((alert) => alert.textContent === texts.hint));
  if (!dialog.isConnected) throw new Error(`${what}: the dialog closed on a refused text`);
  if (document.activeElement !== input()) throw new Error(`${what}: the field does not have the focus`);
  if (input().value !== text) throw new Error(`${what}: the refused text was changed to ${input().value}`);
}

async function missingRate(texts: Texts, typed: (typeof typedByLocale)[keyof typeof typedByLocale]) {
  const stamp = new Date().toISOString();
  workspace().updateDocument((doc) => ({
    ...doc,
    primaryCurrency: "EUR",
    securitiesAssets: [{ purchaseDate: "", id: "sec-usd", supportId: "", symbol: "", importTicker: "", name: "Share USD", currency: "USD", quantity: 1, purchasePrice: 10, currentValue: 10, netDividendsReceived: 0, yieldRate: 0, incomeFrequency: "quarterly", riskIndicator: 0, notes: "", createdAt: stamp, updatedAt: stamp }],
  }));
  const prompt = await until("the missing-rate prompt", () => dialogs().find((dialog) => dialog.textContent?.includes(texts.rateTitle)));
  const field = () => labelled(prompt, texts.rate) ?? (prompt.querySelector(".reference-prompt-field input") as HTMLInputElement);
  const save = () => byText<HTMLButtonElement>(prompt, "button", texts.saveRate) as HTMLButtonElement;
  await refusedKeepsDialog("rate", prompt, field, save, typed.refused, texts);
  typeInto(field(), typed.rate[0]);
  save().click();
  await until("the rate stored", () => !prompt.isConnected && workspace().latestDocument().exchangeRates.USD_EUR !== undefined);
  return workspace().latestDocument().exchangeRates.USD_EUR.rate;
}

async function budget(texts: Texts, typed: (typeof typedByLocale)[keyof typeof typedByLocale]) {
  workspace().updateDocument(() => budgetFixture());
  (await until("the budget tab", () => byText<HTMLButtonElement>(document.querySelector(".desktop-navigation") as HTMLElement, "button", texts.budgetTab))).click();
  const card = await until("the budget card", () => document.querySelector<HTMLElement>("#page-section-budget-account-a1"));
  const balance = () => card.querySelector<HTMLInputElement>('input[id$="-balance"]') as HTMLInputElement;
  await until("the balance field", () => balance());
  typeInto(balance(), typed.balance[0]);
  leave(balance());
  await until("the balance stored", () => workspace().latestDocument().savingsAccountAssets.find((asset) => asset.id === "a1")?.balance === typed.balance[1]);
  const shownBalance = balance().value;
  typeInto(balance(), typed.refused);
  leave(balance());
  await until("the balance's hint", () => [...card.querySelectorAll('[role="alert"]')].some((alert) => alert.textContent === texts.hint));
  const balanceAfterRefusal = workspace().latestDocument().savingsAccountAssets.find((asset) => asset.id === "a1")?.balance;

  card.querySelector<HTMLButtonElement>('button[aria-haspopup="menu"]')?.click();
  (await until("the free expense choice", () => card.querySelector<HTMLButtonElement>('[data-choice="free_expense"]'))).click();
  const dialog = await until("the entry dialog", () => topDialog());
  typeInto(dialog.querySelector<HTMLInputElement>('input[id$="-name"]') as HTMLInputElement, "Gym");
  const amount = () => dialog.querySelector<HTMLInputElement>('input[id$="-amount"]') as HTMLInputElement;
  const save = () => dialog.querySelector<HTMLButtonElement>("footer button.primary-action") as HTMLButtonElement;
  await refusedKeepsDialog("budget entry", dialog, amount, save, typed.refused, texts);
  typeInto(amount(), typed.entry[0]);
  leave(amount());
  save().click();
  await until("the entry saved", () => !dialog.isConnected);
  const entry = workspace().latestDocument().budgets.flatMap((item) => item.entries).find((item) => item.name === "Gym");
  return { balance: workspace().latestDocument().savingsAccountAssets.find((asset) => asset.id === "a1")?.balance, shownBalance, balanceAfterRefusal, entry: entry?.amount };
}

async function grid(texts: Texts, typed: (typeof typedByLocale)[keyof typeof typedByLocale]) {
  const now = new Date();
  const today = `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, "0")}-${String(now.getDate()).padStart(2, "0")}`;
  workspace().updateDocument(() => updatesFixture(today));
  (await until("the update centre", () => [...document.querySelectorAll<HTMLElement>(".desktop-navigation-item")].find((item) => item.textContent?.includes(texts.updateCentre)))).click();
  (await until("the upcoming filter", () => document.querySelector<HTMLElement>('[data-filter="upcoming"]'))).click();
  const row = await until("the broker row", () => [...document.querySelectorAll(".update-centre-row")].find((item) => item.querySelector(".update-centre-row-name")?.textContent?.includes("Broker account")));
  (await until("the manual button", () => byText<HTMLButtonElement>(row, "button", texts.manualUpdate))).click();
  const dialog = await until("the grid", () => dialogs().find((item) => item.textContent?.includes(texts.gridTitle)));
  const field = () => labelled(dialog, texts.gridQuantity) as HTMLInputElement;
  await until("the quantity", () => field());
  const save = () => byText<HTMLButtonElement>(dialog, "footer button", texts.gridSave) as HTMLButtonElement;
  await refusedKeepsDialog("grid", dialog, field, save, typed.refused, texts);
  typeInto(field(), typed.grid[0]);
  save().click();
  await until("the grid saved", () => !dialog.isConnected);
  return workspace().latestDocument().securitiesAssets.find((asset) => asset.id === "t2")?.quantity;
}

/** The savings account's row on the portfolio page, found through the portfolio's search. */
async function savingsRow(): Promise<HTMLElement> {
  const search = await until("the portfolio search", () => document.querySelector<HTMLInputElement>(".desktop-navigation input"));
  typeInto(search, "Daily account");
  return until("the savings row", () => [...document.querySelectorAll<HTMLElement>('[id^="asset-row-"]')].find((item) => item.textContent?.includes("Daily account")));
}

async function depositAndBalance(texts: Texts, typed: (typeof typedByLocale)[keyof typeof typedByLocale]) {
  (await until("the portfolio tab", () => [...document.querySelectorAll<HTMLElement>(".desktop-navigation-item")].find((item) => item.textContent?.trim() === texts.portfolioTab))).click();
  const row = await savingsRow();
  const before = workspace().latestDocument().savingsAccountAssets.find((asset) => asset.id === "a1")?.balance ?? Number.NaN;
  (row.querySelector(".portfolio-row-operations") as HTMLButtonElement).click();
  (await until("the deposit item", () => byText<HTMLElement>(document, '[role="menuitem"]', texts.deposit))).click();
  const deposit = await until("the deposit dialog", () => topDialog());
  const amount = () => labelled(deposit, texts.amountDeposited) as HTMLInputElement;
  await until("the amount", () => amount());
  const apply = () => byText<HTMLButtonElement>(deposit, "footer button", texts.apply) as HTMLButtonElement;
  await refusedKeepsDialog("deposit", deposit, amount, apply, typed.refused, texts);
  typeInto(amount(), typed.deposit[0]);
  apply().click();
  await until("the deposit applied", () => !deposit.isConnected);
  const deposited = (workspace().latestDocument().savingsAccountAssets.find((asset) => asset.id === "a1")?.balance ?? Number.NaN) - before;

  (row.isConnected ? row : await savingsRow()).querySelector<HTMLButtonElement>(".asset-row-edit")?.click();
  const edit = await until("the savings dialog", () => topDialog());
  (await until("the valuation section", () => byText<HTMLButtonElement>(edit, "button", texts.valuation))).click();
  const balance = () => labelled(edit, texts.savingsBalance) as HTMLInputElement;
  await until("the balance", () => balance());
  const save = () => byText<HTMLButtonElement>(edit, "footer button", texts.apply) as HTMLButtonElement;
  await refusedKeepsDialog("asset balance", edit, balance, save, typed.refused, texts);
  typeInto(balance(), typed.assetBalance[0]);
  leave(balance());
  save().click();
  await until("the asset saved", () => !edit.isConnected);
  return { deposited, balance: workspace().latestDocument().savingsAccountAssets.find((asset) => asset.id === "a1")?.balance };
}

/** Leaves a deposit open on a refused amount, for the window's screenshot. */
async function leaveRefusedDeposit(texts: Texts, typed: (typeof typedByLocale)[keyof typeof typedByLocale]) {
  const row = await savingsRow();
  (row.querySelector(".portfolio-row-operations") as HTMLButtonElement).click();
  (await until("the deposit item", () => byText<HTMLElement>(document, '[role="menuitem"]', texts.deposit))).click();
  const deposit = await until("the deposit dialog", () => topDialog());
  const amount = () => labelled(deposit, texts.amountDeposited) as HTMLInputElement;
  await until("the amount", () => amount());
  await refusedKeepsDialog("deposit shown", deposit, amount, () => byText<HTMLButtonElement>(deposit, "footer button", texts.apply) as HTMLButtonElement, typed.refused, texts);
}

export async function probe(locale: keyof typeof typedByLocale) {
  const result: Record<string, unknown> = {};
  try {
    await until("the start", () => document.querySelector('[data-startup-file-checked="true"][data-settings-loaded="true"]'), 60);
    await until(`the page in ${locale}`, () => document.documentElement.lang === locale, 20);
    result.locale = locale;
    const typed = typedByLocale[locale];
    const texts = labels(locale);
    (document.querySelector(".welcome-create") as HTMLButtonElement).click();
    await until("an open document", () => {
      if (document.querySelector(".app-shell.document-open")) return true;
      (document.querySelector('[role="dialog"] .primary-action') as HTMLButtonElement | null)?.click();
      return false;
    }, 30);
    result.rate = await missingRate(texts, typed);
    result.budget = await budget(texts, typed);
    result.grid = await grid(texts, typed);
    result.entity = await depositAndBalance(texts, typed);
    await leaveRefusedDeposit(texts, typed);
  } catch (error) {
    result.failed = String(error);
  }
  return result;
}
