// Runs inside the page (as the body of an async function), through whichever
// bridge the host installed. Answers the figures as JSON.
const bridge = window.__NESTKEEP_BRIDGE__;
const now = () => performance.now();
const percentile = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };
const trivialRound = async () => {
  const times = [];
  for (let i = 0; i < 1000; i += 1) {
    const t0 = now();
    await bridge.invoke("read_vorevi_file", {}).catch(() => {});
    times.push(now() - t0);
  }
  return times;
};
// The first round starts while the page is still starting (in the desktop
// window the application renders its first page beside it); the second
// follows at once, once the page has settled.
const trivial = await trivialRound();
const trivialSettled = await trivialRound();
const trivialFigures = {
  trivialP50: percentile(trivial, 0.5),
  trivialP99: percentile(trivial, 0.99),
  trivialSettledP50: percentile(trivialSettled, 0.5),
  trivialSettledP99: percentile(trivialSettled, 0.99),
  // The page's size, which the floor's window takes on.
  viewport: `${window.innerWidth}x${window.innerHeight}`,
};
const dir = BENCH_DIR;
// Without a folder (the bare WebKitGTK window of the baseline) only the
// trivial rounds run.
if (dir === null) return trivialFigures;
const content = "QUJD".repeat((20 * 1024 * 1024) / 4);
const bigRuns = [];
const saveRuns = [];
const localRuns = [];
// The payload is written once; the timed round trip sends it in (the call is
// refused at its last argument, after the whole text has been decoded) and
// reads it back out, so the figure is the transport, not the disk.
const path = `${dir}/bench.nestkeep`;
await bridge.invoke("save_vorevi_file", { path, contentBase64: content, expectedEncrypted: false });
for (let i = 0; i < 5; i += 1) {
  let t0 = now();
  await bridge.invoke("save_vorevi_file", { path, contentBase64: content, expectedEncrypted: "in" }).catch(() => {});
  saveRuns.push(now() - t0);
  const read = await bridge.invoke("read_vorevi_file", { path });
  if (read.contentBase64.length !== content.length) throw new Error("payload changed in transit");
  bigRuns.push(now() - t0);
  t0 = now();
  const text = JSON.stringify({ path, contentBase64: content, expectedEncrypted: "in" });
  const back = JSON.parse(JSON.stringify(JSON.parse(text)));
  if (back.contentBase64.length !== content.length) throw new Error("local copy changed");
  localRuns.push(now() - t0);
}
return {
  ...trivialFigures,
  bigRoundTrip: Math.min(...bigRuns),
  bigRuns,
  saveRuns,
  localRuns,
  localParseStringify: Math.min(...localRuns),
};
