// Runs inside the real window (the run script replaces __PORT__): opens a new
// portfolio readable and writable through MCP, then, in the settings dialog's
// "External AI (MCP)" tab, enables the server on a fixed port with detailed
// logging, applies, and copies the client configuration. It answers with the
// copied text; a task it leaves running then waits for the outside client's
// write, disconnects all assistants and replaces the access token through the
// tab's confirmations, and records each step in the portfolio's name.
const port = __PORT__;
const bridge = window.__NESTKEEP_BRIDGE__;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function waitFor(what, find, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const found = await find();
    if (found) return found;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}
const buttonNamed = (root, text) =>
  [...root.querySelectorAll("button")].find((b) => (b.getAttribute("aria-label") ?? b.textContent.trim()) === text || b.textContent.trim() === text);
const dialogNamed = (name) =>
  [...document.querySelectorAll('[role="dialog"]')].find((d) => {
    const id = d.getAttribute("aria-labelledby");
    const label = d.getAttribute("aria-label") ?? (id ? document.getElementById(id)?.textContent : "");
    const text = (label ?? "").replace(/\s+/g, " ").trim();
    return text === name || text.endsWith(` ${name}`) || text.endsWith(name);
  });
function setValue(element, value) {
  const prototype = element instanceof HTMLSelectElement ? HTMLSelectElement.prototype : HTMLInputElement.prototype;
  Object.getOwnPropertyDescriptor(prototype, "value").set.call(element, String(value));
  element.dispatchEvent(new Event(element instanceof HTMLSelectElement ? "change" : "input", { bubbles: true }));
}
// The control of the label whose own text (its text nodes, not its children's) is `text`.
const ownText = (element) => [...element.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.textContent).join("").trim();
const caption = (label) => label.querySelector(":scope > span")?.textContent.trim() || ownText(label);
const labelled = (root, text, selector) =>
  [...root.querySelectorAll("label")].find((l) => caption(l) === text && l.querySelector(selector))?.querySelector(selector);
const workspace = () => window.__nestkeepWorkspace;

try {
  await waitFor("the workspace", () => document.querySelector('[data-startup-file-checked="true"][data-settings-loaded="true"]'));
  buttonNamed(document, "New portfolio").click();
  const created = await waitFor("the new-portfolio dialog", () => dialogNamed("New portfolio"));
  setValue(labelled(created, "Portfolio name", "input") ?? created.querySelector("input"), "Family");
  buttonNamed(created, "Create portfolio").click();
  await waitFor("the open portfolio", () => workspace()?.latestDocument()?.name === "Family");
  workspace().updateDocument((d) => ({ ...d, mcpPermissions: { allowRead: true, allowWrite: true } }));

  buttonNamed(document, "Settings").click();
  const dialog = await waitFor("the settings dialog", () => document.querySelector('[role="dialog"].application-settings-dialog'));
  (await waitFor("the MCP tab", () => [...dialog.querySelectorAll('[role="tab"]')].find((t) => t.textContent.trim() === "External AI (MCP)"))).click();
  const tab = await waitFor("the MCP panel", () => dialog.querySelector(".mcp-settings-tab"));
  const enable = labelled(tab, "Enable external MCP access", "input");
  if (!enable.checked) enable.click();
  await waitFor("Apply and start", () => buttonNamed(tab, "Apply and start"));
  setValue(labelled(tab, "Port assignment", "select"), "fixed");
  const portField = await waitFor("the port field", () => labelled(tab, "Port", "input"));
  setValue(portField, port);
  setValue(labelled(tab, "Logging", "select"), "detailed");
  await waitFor("the fixed address", () => tab.textContent.includes(`http://127.0.0.1:${port}/mcp`));
  buttonNamed(tab, "Apply and start").click();
  const status = await waitFor("the running server", async () => {
    const s = await bridge.invoke("get_mcp_server_status", {});
    return s.running && tab.querySelector('[data-testid="mcp-server-state"]')?.textContent === "Running" ? s : null;
  });

  // The copy goes through the page's clipboard call; remember what it wrote.
  let copiedText = null;
  const clipboard = navigator.clipboard;
  const clipboardPresent = typeof clipboard?.writeText === "function";
  if (clipboardPresent) {
    const original = clipboard.writeText.bind(clipboard);
    clipboard.writeText = async (text) => {
      copiedText = text;
      return original(text).catch(() => undefined);
    };
  }
  buttonNamed(tab, "Copy the complete secret MCP configuration").click();
  await waitFor("the copied configuration", () => copiedText !== null && buttonNamed(tab, "Copy the complete secret MCP configuration").textContent.includes("Configuration copied"));

  // Left running: revoke and renew once the outside client has written.
  void (async () => {
    const step = (name) => workspace().updateDocument((d) => ({ ...d, name }));
    try {
      await waitFor("the client's write", () => workspace().latestDocument()?.name === "Written through the copied configuration", 60000);
      const revoke = await waitFor("an enabled disconnect button", () => {
        const b = buttonNamed(tab, "Disconnect all assistants");
        return b && !b.disabled ? b : null;
      });
      revoke.click();
      const confirmRevoke = await waitFor("the revoke confirmation", () => dialogNamed("Disconnect all assistants"));
      buttonNamed(confirmRevoke, "Disconnect all assistants").click();
      await waitFor("the revoked message", () => tab.textContent.includes("Current connections will be closed."));
      await waitFor("no connected assistant", () => tab.textContent.includes("No external assistant is currently connected."));
      buttonNamed(tab, "Replace access token").click();
      const confirmRenew = await waitFor("the renewal confirmation", () => dialogNamed("Replace access token"));
      buttonNamed(confirmRenew, "Replace access token").click();
      await waitFor("the renewed message", () => tab.textContent.includes("A new access token will invalidate the previous configuration"));
      step("ui:revoked+renewed");
    } catch (error) {
      step(`ui:failed:${error?.message ?? error}`);
    }
  })();
  return { status, copiedText, clipboardPresent };
} catch (error) {
  return { error: String(error?.message ?? error), html: document.body.innerText.slice(0, 2000) };
}
