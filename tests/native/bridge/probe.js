// Runs inside the real window (as the body of an async function).
const bridge = window.__NESTKEEP_BRIDGE__;
const settle = (p) => p.then((v) => ({ ok: v }), (e) => ({ err: String(e) }));
const result = {};
result.hasBridge = typeof bridge === "object";
result.missingKey = await settle(bridge.invoke("read_vorevi_file", {}));
result.unknown = await settle(bridge.invoke("Quit_app", {}));
result.version = await settle(bridge.invoke("app:version", {}));
result.setSize = await settle(bridge.invoke("window:set_size", {}));
result.setTitle = await settle(bridge.invoke("window:set_title", { value: "Nestkeep – test" }));
result.title = await settle(bridge.invoke("window:title", {}));
await bridge.invoke("window:set_title", { value: "Nestkeep" });
result.big = await settle(bridge.invoke("save_vorevi_file", {
  path: "/nonexistent/x.nestkeep", contentBase64: "A".repeat(20 * 1024 * 1024), expectedEncrypted: "no",
}));
// A call without the per-process key, straight to the message handler.
result.forged = await settle(window.webkit.messageHandlers.nestkeep.postMessage(
  JSON.stringify(["guess", "invoke", "quit_app", "{}"])));
// A cross-origin frame has no bridge and cannot reach the parent's.
result.frame = await new Promise((resolve) => {
  const frame = document.createElement("iframe");
  frame.srcdoc = "";
  frame.sandbox = "allow-scripts";
  window.addEventListener("message", (event) => resolve(event.data), { once: true });
  frame.srcdoc = `<script>
    const out = {};
    try { out.parentBridge = typeof parent.__NESTKEEP_BRIDGE__; } catch (e) { out.parentBridge = "blocked"; }
    out.ownBridge = typeof window.__NESTKEEP_BRIDGE__;
    const h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.nestkeep;
    if (!h) { out.handler = "absent"; parent.postMessage(out, "*"); }
    else h.postMessage(JSON.stringify(["guess", "invoke", "quit_app", "{}"]))
      .then((v) => { out.handler = String(v); parent.postMessage(out, "*"); },
            (e) => { out.handler = "error " + e; parent.postMessage(out, "*"); });
  <\/script>`;
  document.body.appendChild(frame);
  setTimeout(() => resolve({ timeout: true }), 5000);
});
return result;
