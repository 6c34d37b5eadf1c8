// Runs inside the real window (as the body of an async function). A German
// portfolio with an unread calculation error (the checks command shows its
// state and badge), checked at the window's size at start; then, at 1280 px
// (its default width), 1024 and 1600 px, the language is switched through the settings dialog to each of
// the fourteen languages, and the ribbon's labels are checked once the page
// has drawn them with its fonts: none may run into another or spill out of
// its control or the ribbon. At each step the window's title asks the run
// script for a screenshot and the next window size ("nkprobe <name> <width>
// <height>"); the probe goes on once the page has that size.
const locales = ["de", "fr", "en", "it", "hr", "lt", "es", "pt", "nl", "pl", "ro", "cs", "sv", "da"];
const widths = [1280, 1024, 1600];
const bridge = window.__NESTKEEP_BRIDGE__;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
const until = async (test, what, tries = 400) => {
  for (let i = 0; i < tries; i += 1) {
    const found = test();
    if (found) return found;
    await sleep(50);
  }
  throw new Error(`timed out waiting for ${what}`);
};

/** The labels of the shown ribbon tab that run into another or out of their control or the ribbon. */
function labelFaults() {
  const content = document.querySelector(".ribbon-content");
  const area = content.getBoundingClientRect();
  const labels = [...content.querySelectorAll(".ribbon-command-label, .ribbon-command-detail, .ribbon-group-caption")]
    .filter((element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== "hidden")
    .map((element) => {
      const range = document.createRange();
      range.selectNodeContents(element);
      const text = range.getBoundingClientRect();
      const owner = element.closest("button") ?? element.closest(".ribbon-adaptive-group");
      return { name: element.textContent.trim(), text, owner: owner.getBoundingClientRect() };
    })
    .filter((label) => label.name !== "" && label.text.width > 0);
  const faults = [];
  const slack = 0.5;
  const overlaps = (a, b) => a.left < b.right - slack && b.left < a.right - slack && a.top < b.bottom - slack && b.top < a.bottom - slack;
  const inside = (a, b) => a.left >= b.left - slack && a.right <= b.right + slack && a.top >= b.top - slack && a.bottom <= b.bottom + slack;
  labels.forEach((label, index) => {
    if (!inside(label.text, label.owner)) faults.push(`"${label.name}" spills out of its control`);
    if (!inside(label.text, area)) faults.push(`"${label.name}" is cut off by the ribbon's edge`);
    for (const other of labels.slice(index + 1)) {
      if (overlaps(label.text, other.text)) faults.push(`"${label.name}" runs into "${other.name}"`);
    }
  });
  return faults;
}

let height = window.innerHeight;
/** Asks for a screenshot named `name` and a window `width` px wide; waits until the page has that size. */
async function step(name, width) {
  height = height === 720 ? 721 : 720;
  await bridge.invoke("window:set_title", { value: `nkprobe ${name} ${width} ${height}` });
  await until(() => window.innerWidth === width && window.innerHeight === height, `the window at ${width}x${height}`);
  await frames();
}

function setValue(select, value) {
  Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, "value").set.call(select, value);
  select.dispatchEvent(new Event("change", { bubbles: true }));
}

/** Switches the interface language through the settings dialog, as a user does. */
async function switchLanguage(locale) {
  if (document.documentElement.lang.startsWith(locale)) return;
  let settings = document.querySelector('.ribbon-content [data-command="settings"]');
  if (settings === null || settings.getClientRects().length === 0) {
    document.querySelector('[data-ribbon-group="preferences"] > .ribbon-group-toggle').click();
    settings = await until(() => {
      const found = document.querySelector('.ribbon-content [data-command="settings"]');
      return found && found.getClientRects().length > 0 ? found : null;
    }, "the settings command");
  }
  settings.click();
  const dialog = await until(() => document.querySelector('[role="dialog"] select')?.closest('[role="dialog"]'), "the settings dialog");
  setValue(dialog.querySelector("select"), locale);
  await frames();
  dialog.querySelector(".primary-action").click();
  await until(() => document.documentElement.lang.startsWith(locale) && document.querySelector('[role="dialog"]') === null, `the language ${locale}`);
}

/** What the ribbon shows once its texts are drawn with the page's fonts. */
async function settledFaults() {
  await document.fonts.ready;
  await frames();
  await sleep(150);
  await frames();
  return labelFaults();
}

const result = { faults: [], checked: [] };
try {
  await until(() => document.querySelector('[data-startup-file-checked="true"][data-settings-loaded="true"]'), "the start-up check");
  window.dispatchEvent(new CustomEvent("nestkeep-menu-command", { detail: "file-new" }));
  await until(() => document.querySelector(".new-portfolio-dialog"), "the new-portfolio dialog");
  document.querySelector(".new-portfolio-dialog .primary-action").click();
  await until(() => document.querySelector("#page-section-situation"), "the new document");
  const stamp = new Date().toISOString();
  const share = {
    purchaseDate: "", id: "sec-1", supportId: "", symbol: "", importTicker: "", name: "Apple", currency: "USD", quantity: 1,
    purchasePrice: 10, currentValue: 10, netDividendsReceived: 0, yieldRate: 0, incomeFrequency: "quarterly",
    riskIndicator: 0, notes: "", createdAt: stamp, updatedAt: stamp,
  };
  window.__nestkeepWorkspace.updateDocument((doc) => ({
    ...doc,
    primaryCurrency: "EUR",
    securitiesAssets: [share],
    exchangeRates: { USD_EUR: { from: "USD", to: "EUR", rate: 0, updatedAt: stamp } },
  }));
  await until(() => document.querySelector('.modern-ribbon [data-command="portfolio-checks"].severity-error'), "the checks state", 100).catch(() => undefined);
  const check = async (name) => {
    const density = document.querySelector(".ribbon-home-content")?.dataset.density ?? "?";
    for (const fault of await settledFaults()) result.faults.push(`${name} (${density}): ${fault}`);
    result.checked.push(name);
  };
  await check(`de-${window.innerWidth}-start`);
  for (const width of widths) {
    await step(`resize-to-${width}`, width);
    // The language of the moment, right after the resize.
    await check(`${document.documentElement.lang}-${width}-resized`);
    for (const locale of locales) {
      await switchLanguage(locale);
      await check(`${locale}-${width}`);
      await step(`${locale}-${width}`, width);
    }
  }
} catch (error) {
  result.error = String(error);
}
// As text: the window prints any string it is handed back.
return JSON.stringify(result);
