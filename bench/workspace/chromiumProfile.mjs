// Where the time of a page benchmark's work goes, from Chromium's own
// instruments: `profileInChromium(page, work, times)` runs `work()` under the
// timeline trace and the sampling profiler, and answers a text report per run
// of the work (`times` runs): the main thread's time by trace event (style
// recalculation, layout, script, paint...), and the functions with the most
// self time.

function traceTotals(events) {
  const totals = new Map();
  // Complete events ("X") carry their duration; only the outermost of the same name counts once.
  const open = new Map();
  for (const event of events) {
    if (event.ph !== "X" || event.dur === undefined) continue;
    if (!["Layout", "UpdateLayoutTree", "Paint", "PrePaint", "Layerize", "FunctionCall", "EventDispatch", "v8.run", "RunTask", "ParseHTML", "HitTest", "ScheduleStyleRecalculation", "IntersectionObserverController::computeIntersections", "ResizeObserverController::notify", "UpdateLayerTree"].includes(event.name)) continue;
    const key = `${event.tid}:${event.name}`;
    const end = open.get(key) ?? 0;
    if (event.ts < end) continue;
    open.set(key, event.ts + event.dur);
    totals.set(event.name, (totals.get(event.name) ?? 0) + event.dur / 1000);
  }
  return totals;
}

const frameName = (frame) => `${frame.functionName || "(anonymous)"} ${frame.url ? `${frame.url.split("/").pop()}:${frame.lineNumber + 1}` : ""}`.trim();

/** Self time by function, and for each function its callers' chains (three deep) with the time spent under them. */
function selfTimes(profile) {
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const parent = new Map();
  for (const node of profile.nodes) for (const child of node.children ?? []) parent.set(child, node.id);
  const self = new Map();
  const total = new Map();
  const callers = new Map();
  const deltas = profile.timeDeltas;
  for (let index = 0; index < profile.samples.length; index += 1) {
    const node = byId.get(profile.samples[index]);
    const ms = (deltas[index + 1] ?? 0) / 1000;
    const name = frameName(node.callFrame);
    self.set(name, (self.get(name) ?? 0) + ms);
    const seen = new Set();
    for (let up = node.id; up !== undefined; up = parent.get(up)) seen.add(frameName(byId.get(up).callFrame));
    for (const each of seen) total.set(each, (total.get(each) ?? 0) + ms);
    const chain = [];
    for (let up = parent.get(node.id); up !== undefined && chain.length < 3; up = parent.get(up)) chain.push(frameName(byId.get(up).callFrame));
    const perCaller = callers.get(name) ?? new Map();
    perCaller.set(chain.join(" < "), (perCaller.get(chain.join(" < ")) ?? 0) + ms);
    callers.set(name, perCaller);
  }
  return { self, total, callers };
}

export async function profileInChromium(page, work, times) {
  const session = await page.context().newCDPSession(page);
  const events = [];
  session.on("Tracing.dataCollected", (message) => events.push(...message.value));
  await session.send("Profiler.enable");
  await session.send("Profiler.setSamplingInterval", { interval: 100 });
  await session.send("Tracing.start", { categories: "devtools.timeline,disabled-by-default-devtools.timeline,blink,v8", transferMode: "ReportEvents" });
  // NK_BENCH_TRACE_ONLY=1: the trace alone (the sampler slows the script it samples).
  const sampled = !process.env.NK_BENCH_TRACE_ONLY;
  if (sampled) await session.send("Profiler.start");
  await work();
  const profile = sampled ? (await session.send("Profiler.stop")).profile : undefined;
  const done = new Promise((resolve) => session.once("Tracing.tracingComplete", resolve));
  await session.send("Tracing.end");
  await done;
  const lines = ["main thread, by trace event (ms per run):"];
  if (process.env.NK_BENCH_TRACE_DETAIL) {
    for (const event of events) {
      if (event.name === "Layout" || event.name === "UpdateLayoutTree") lines.push(`  ${event.name} ${(event.dur / 1000).toFixed(2)} ms ${JSON.stringify(event.args)}`);
    }
  }
  for (const [name, ms] of [...traceTotals(events)].sort((a, b) => b[1] - a[1])) lines.push(`  ${(ms / times).toFixed(2).padStart(8)}  ${name}`);
  if (profile === undefined) return lines.join("\n");
  lines.push("self time by function (ms per run):");
  const { self, total, callers } = selfTimes(profile);
  const ranked = [...self].sort((a, b) => b[1] - a[1]);
  for (const [name, ms] of ranked.slice(0, 40)) lines.push(`  ${(ms / times).toFixed(2).padStart(8)}  ${name}`);
  lines.push("total time by function, callees included (ms per run):");
  for (const [name, ms] of [...total].sort((a, b) => b[1] - a[1]).slice(0, Number(process.env.NK_BENCH_TOP ?? 60))) lines.push(`  ${(ms / times).toFixed(2).padStart(8)}  ${name}`);
  lines.push("callers of the five functions with the most self time (ms per run):");
  for (const [name] of ranked.slice(0, 5)) {
    lines.push(`  ${name}`);
    for (const [chain, ms] of [...callers.get(name)].sort((a, b) => b[1] - a[1]).slice(0, 6)) lines.push(`    ${(ms / times).toFixed(2).padStart(8)}  < ${chain}`);
  }
  return lines.join("\n");
}
