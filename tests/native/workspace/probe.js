// Runs inside the real window (as the body of an async function): drives the
// file commands through the menu-command event, saves through the test file
// dialog, makes the document dirty and asks to quit, which must hold the
// window open behind the unsaved-changes dialog.
const until = async (test, what) => {
  for (let i = 0; i < 200; i += 1) {
    if (test()) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`timed out waiting for ${what}`);
};
const menu = (detail) => window.dispatchEvent(new CustomEvent("nestkeep-menu-command", { detail }));
const result = {};
try {
  await until(() => document.querySelector('[data-startup-file-checked="true"]'), "the start-up check");
  menu("file-new");
  await until(() => document.querySelector(".new-portfolio-dialog"), "the new-portfolio dialog");
  document.querySelector(".new-portfolio-dialog .primary-action").click();
  await until(() => document.querySelector('[data-dirty="true"] .ribbon-status-text'), "the new document");
  menu("file-save");
  await until(() => document.querySelector('[data-dirty="false"]'), "the save");
  result.savedStatus = document.querySelector(".ribbon-status-text").textContent;
  window.__nestkeepWorkspace.updateDocument((doc) => ({ ...doc, name: "Changed in the window" }));
  await until(() => document.querySelector('[data-dirty="true"]'), "the edit");
  menu("file-unknown");
  menu("file-quit");
  await until(() => document.querySelector(".unsaved-changes-dialog"), "the unsaved-changes dialog");
  result.guardShown = true;
} catch (error) {
  result.error = String(error);
}
return result;
