// Runs inside the real window (as the body of an async function): large
// strings crossing the bridge as message parts of their own.
const bridge = window.__NESTKEEP_BRIDGE__;
const handler = window.webkit.messageHandlers.nestkeep;
const settle = (p) => p.then((v) => ({ ok: v }), (e) => ({ err: String(e) }));
const result = {};
const dir = PROBE_DIR;

// The page writes the settings it read once its start steps are done: the
// checks below begin after that, so that their own settings are the last.
for (let i = 0; i < 300 && !document.querySelector('[data-startup-file-checked="true"][data-settings-loaded="true"]'); i += 1) {
  await new Promise((resolve) => setTimeout(resolve, 50));
}

// A document of 12 MiB whose Base64 text crosses both ways (in pieces); its bytes are
// every value from 0 to 255 so that any change shows.
const bytes = new Uint8Array(12 * 1024 * 1024);
for (let i = 0; i < bytes.length; i += 1) bytes[i] = (i * 7 + (i >> 11)) & 255;
let binary = "";
for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
const content = btoa(binary);
const path = `${dir}/payload.nestkeep`;
result.saved = await settle(bridge.invoke("save_vorevi_file", { path, contentBase64: content, expectedEncrypted: false }));
const read = await settle(bridge.invoke("read_vorevi_file", { path }));
result.readBack = read.err ?? (read.ok.contentBase64 === content ? "same" : "changed");
result.readFields = read.ok ? Object.keys(read.ok).sort().join(",") : null;

// The same document encrypted and unlocked: the decrypted bytes come back as
// the same Base64 text.
const locked = `${dir}/locked.nestkeep`;
result.encrypted = await settle(bridge.invoke("enable_vorevi_file_encryption", { path: locked, contentBase64: content, password: "pw" }));
await settle(bridge.invoke("clear_vorevi_file_encryption_session", { path: locked }));
const unlocked = await settle(bridge.invoke("unlock_vorevi_file", { path: locked, password: "pw" }));
result.unlockedBack = unlocked.err ?? (unlocked.ok.contentBase64 === content ? "same" : "changed");

// Non-ASCII text past the size that is carried apart and cut in pieces, in
// and out (pieces are cut between characters on both sides).
const note = "café – 😀 ₿ ".repeat(200000);
const settings = JSON.stringify({ language: "fr", note });
result.settingsSaved = await settle(bridge.invoke("save_app_settings", { content: settings }));
const stored = await settle(bridge.invoke("read_app_settings", {}));
result.settingsNote = stored.err ?? (JSON.parse(stored.ok).note === note ? "same" : "changed");

// Base64 that is not canonical crosses as the text it is (a canonical text
// leaves the script engine as its bytes): the command's own error names the
// symbol and offset where it stands.
const spaced = content.slice(0, 3 * 1024 * 1024) + "    " + content.slice(3 * 1024 * 1024);
result.spacedBase64 = await settle(bridge.invoke("save_vorevi_file", { path: `${path}.2`, contentBase64: spaced, expectedEncrypted: false }));
const strayBits = content.slice(0, content.length - 4) + "QR==";
result.strayBits = await settle(bridge.invoke("save_vorevi_file", { path: `${path}.3`, contentBase64: strayBits, expectedEncrypted: false }));

// An error answer of a call whose large string was carried apart.
result.refusedArgument = await settle(
  bridge.invoke("save_vorevi_file", { path, contentBase64: content, expectedEncrypted: "no" }),
);

// The new shape without the per-process key, and with a part that is not a string.
const big = "QUJD".repeat(32 * 1024);
result.forged = await settle(
  handler.postMessage(["guess", "invoke", "save_vorevi_file", '{"path":"/tmp/x","contentBase64":null}', '[["contentBase64"]]', "[2]", big, big]),
);
result.forgedNumber = await settle(handler.postMessage(["guess", "invoke", "read_app_settings", "{}", "[]", 5]));

// A cross-origin frame sending the new shape has no bridge and is refused.
result.frame = await new Promise((resolve) => {
  const frame = document.createElement("iframe");
  frame.sandbox = "allow-scripts";
  window.addEventListener("message", (event) => resolve(event.data), { once: true });
  frame.srcdoc = `<script>
    const out = { ownBridge: typeof window.__NESTKEEP_BRIDGE__ };
    const h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.nestkeep;
    if (!h) { out.handler = "absent"; parent.postMessage(out, "*"); }
    else h.postMessage(["guess", "invoke", "save_app_settings", '{"content":null}', '[["content"]]', "[1]", "x".repeat(70000)])
      .then((v) => { out.handler = String(v); parent.postMessage(out, "*"); },
            (e) => { out.handler = "error " + e; parent.postMessage(out, "*"); });
  <\/script>`;
  document.body.appendChild(frame);
  setTimeout(() => resolve({ timeout: true }), 5000);
});
return result;
