// Runs inside the real window (as the body of an async function).
const bridge = window.__NESTKEEP_BRIDGE__;
const started = performance.now();
const stalled = bridge.invoke("fetch_exchange_rate_json", { from: "EUR", to: "USD" }).then(
  (v) => ({ ok: v }),
  (e) => ({ err: String(e) }),
);
// The page keeps drawing while the request waits.
let frames = 0;
const end = performance.now() + 1000;
await new Promise((resolve) => {
  const tick = () => {
    frames += 1;
    if (performance.now() < end) requestAnimationFrame(tick);
    else resolve();
  };
  requestAnimationFrame(tick);
});
let t = performance.now();
await bridge.invoke("window:title", {});
const titleMs = performance.now() - t;
t = performance.now();
await bridge.invoke("read_app_settings", {});
const settingsMs = performance.now() - t;
const result = await stalled;
return { frames, titleMs, settingsMs, stalled: result, stalledMs: performance.now() - started };
