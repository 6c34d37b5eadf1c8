// Runs inside the real window (as the body of an async function), started
// with German as the stored interface language: reads the language the web
// view itself uses (navigator.language, the default of Intl), shows a date
// field, then switches the interface to French in the settings dialog as a
// user does and reads them again with a second date field.
const until = async (test, what) => {
  for (let i = 0; i < 300; i += 1) {
    const value = test();
    if (value) return value;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`timed out waiting for ${what}`);
};
const engine = () => ({ navigator: navigator.language, intl: new Intl.DateTimeFormat().resolvedOptions().locale });
const dateField = (id) => {
  const box = document.createElement("p");
  box.style.cssText = "position:fixed;left:10px;z-index:99999;background:#fff;margin:0;padding:8px;font-size:20px";
  box.style.top = id === "first" ? "10px" : "60px";
  box.innerHTML = `<input id="${id}" type="date" value="2026-12-19" style="font-size:20px">`;
  document.body.appendChild(box);
};
const result = {};
try {
  await until(() => document.querySelector('[data-settings-loaded="true"][data-startup-file-checked="true"]'), "the start");
  result.atStart = engine();
  dateField("first");
  document.querySelector(".welcome-settings-button").click();
  const select = await until(() => document.querySelector(".application-settings-dialog select"), "the settings dialog");
  const setValue = Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, "value").set;
  setValue.call(select, "fr");
  select.dispatchEvent(new Event("change", { bubbles: true }));
  document.querySelector(".application-settings-dialog .primary-action").click();
  await until(() => document.documentElement.lang === "fr" && navigator.language === "fr-FR", "the French interface");
  result.afterChange = engine();
  dateField("second");
  await new Promise((resolve) => setTimeout(resolve, 500));
} catch (error) {
  result.error = String(error);
  result.now = engine();
}
return result;
