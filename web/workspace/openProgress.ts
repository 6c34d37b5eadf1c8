// The progress of reading a document being opened, for the indicator on
// screen. The file service reports a fraction many times a second while it
// reads in steps; the state keeps whole percentages and tells its listeners
// only when the shown figure changes, so that the indicator alone renders and
// the page keeps its turn between the reading steps. Nothing is shown until
// the first report (a dialog still open, a small file read at once).

type Listener = () => void;

export class OpenProgressState {
  private percent: number | undefined;
  private readonly listeners = new Set<Listener>();

  /** The shown percentage (0 to 100), or undefined while no document is being read. */
  get = (): number | undefined => this.percent;

  subscribe = (listener: Listener): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /** A report of the file service: the fraction read so far (clamped to 0..1; anything else is ignored). */
  report = (fraction: number): void => {
    if (!Number.isFinite(fraction)) return;
    this.set(Math.floor(Math.min(1, Math.max(0, fraction)) * 100));
  };

  /** The document is open, or the open failed or was cancelled: the indicator goes. */
  clear = (): void => {
    this.set(undefined);
  };

  private set(percent: number | undefined): void {
    if (percent === this.percent) return;
    this.percent = percent;
    for (const listener of [...this.listeners]) listener();
  }
}
