// Pacing of long work in the page: between steps of work, the page gets its
// turn (input, rendering) once a slice of work has run long enough.

/**
 * Paces a long read: between steps of work it lets the page handle input
 * once a slice of work has run for `sliceMs`, and reports progress then.
 */
export class Pacer {
  private last = performance.now();

  constructor(
    private readonly onProgress: ((fraction: number) => void) | undefined,
    private readonly sliceMs: number,
  ) {}

  async pause(fraction: number): Promise<void> {
    if (performance.now() - this.last < this.sliceMs) return;
    this.onProgress?.(Math.min(1, Math.max(0, fraction)));
    await nextTask();
    this.last = performance.now();
  }

  /** Lets the page take its turn now, however short the slice so far (before a step known to be long). */
  async yieldNow(fraction: number): Promise<void> {
    this.onProgress?.(Math.min(1, Math.max(0, fraction)));
    await nextTask();
    this.last = performance.now();
  }

  report(fraction: number): void {
    this.onProgress?.(fraction);
  }
}

/** Resolves in a new task, after the page has had its turn (input, rendering). */
export function nextTask(): Promise<void> {
  if (typeof MessageChannel === "undefined") return new Promise((resolve) => setTimeout(resolve, 0));
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}

