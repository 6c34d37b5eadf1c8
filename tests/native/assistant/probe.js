// Runs inside the real window (as the body of an async function): creates a
// portfolio, opens the assistant from its ribbon command, asks a question
// (the engine starts from the panel) and waits for an answer or an error
// text; then saves, so that the window closes at once.
const panelState = () => (document.querySelector("aside.assistant-panel")?.innerText ?? "").replace(/\s+/g, " ").trim().slice(-300);
const until = async (test, what, tries = 200) => {
  for (let i = 0; i < tries; i += 1) {
    if (test()) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`timed out after ${(tries * 50) / 1000} s waiting for ${what}; the panel showed: ${panelState() || "(none)"}`);
};
const menu = (detail) => window.dispatchEvent(new CustomEvent("nestkeep-menu-command", { detail }));
const result = {};
try {
  await until(() => document.querySelector('[data-startup-file-checked="true"][data-settings-loaded="true"]'), "the start-up check");
  menu("file-new");
  await until(() => document.querySelector(".new-portfolio-dialog"), "the new-portfolio dialog");
  document.querySelector(".new-portfolio-dialog .primary-action").click();
  await until(() => document.querySelector('[data-workspace-panel-command="assistant"]'), "the assistant command");
  document.querySelector('[data-workspace-panel-command="assistant"]').click();
  await until(() => document.querySelector("aside.assistant-panel.is-docked textarea"), "the assistant panel");
  const area = document.querySelector("aside.assistant-panel.is-docked textarea");
  const setter = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, "value").set;
  setter.call(area, "What is my net wealth?");
  area.dispatchEvent(new Event("input", { bubbles: true }));
  await until(() => !document.querySelector(".assistant-send")?.disabled, "Send enabled");
  document.querySelector(".assistant-send").click();
  await until(() => document.querySelector(".assistant-stop"), "the request running");
  // The engine starts from the panel; each model call is capped by the run script, so the request is
  // bounded by the work (the limit only catches a request that never ends).
  await until(() => document.querySelector(".assistant-send"), "the end of the request", 12000);
  result.answer = document.querySelector(".assistant-message.assistant .assistant-markdown, .assistant-message.assistant .assistant-markdown-loading")?.textContent ?? null;
  result.state = document.querySelector("aside.assistant-panel.is-docked .assistant-state")?.textContent ?? null;
  menu("file-save");
  await until(() => document.querySelector('[data-dirty="false"]'), "the save");
} catch (error) {
  result.error = String(error);
}
return result;
