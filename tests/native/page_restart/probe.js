// Runs inside the real window (as the body of an async function), once in the
// first page and once more in the page reloaded after its web process ended.
// First page: creates a document, saves it through the test file dialog and
// changes it without saving. Reloaded page: reads the message the page shows,
// the document it opened again and whether it is unsaved, then closes the
// message.
const until = async (test, what, tries = 400) => {
  for (let i = 0; i < tries; i += 1) {
    const value = test();
    if (value) return value;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`timed out waiting for ${what}`);
};
const menu = (detail) => window.dispatchEvent(new CustomEvent("nestkeep-menu-command", { detail }));
const result = {};
try {
  await until(() => document.querySelector('[data-startup-file-checked="true"]'), "the start-up check");
  if (!document.querySelector(".app-shell.document-open")) {
    result.phase = "edited";
    menu("file-new");
    await until(() => document.querySelector(".new-portfolio-dialog"), "the new-portfolio dialog");
    document.querySelector(".new-portfolio-dialog .primary-action").click();
    await until(() => document.querySelector('[data-dirty="true"] .ribbon-status-text'), "the new document");
    menu("file-save");
    await until(() => document.querySelector('[data-dirty="false"]'), "the save");
    result.savedName = window.__nestkeepWorkspace.latestDocument().name;
    window.__nestkeepWorkspace.updateDocument((doc) => ({ ...doc, name: "A change never saved" }));
    await until(() => document.querySelector('[data-dirty="true"]'), "the unsaved change");
    result.dirty = true;
  } else {
    result.phase = "restarted";
    const title = await until(() => document.getElementById("message-dialog-title"), "the restart message");
    result.title = title.textContent;
    result.message = title.closest("[role=dialog]").querySelector("p").textContent;
    result.documentName = window.__nestkeepWorkspace.latestDocument().name;
    result.dirty = document.querySelector("[data-dirty]").getAttribute("data-dirty") === "true";
    result.lang = document.documentElement.lang;
    await new Promise((resolve) => setTimeout(resolve, 500));  // a moment for the screenshot
  }
} catch (error) {
  result.error = String(error);
}
return result;
