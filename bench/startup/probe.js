// Waits for the page's first-paint report and answers its wall-clock time.
for (let i = 0; i < 600 && window.__nestkeepFirstPaint === undefined; i += 1) {
  await new Promise((r) => setTimeout(r, 10));
}
return performance.timeOrigin + window.__nestkeepFirstPaint;
