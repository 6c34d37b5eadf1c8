// A desktop bridge double for the market-data client tests: answers each
// command from a handler and records the calls.
import { vi } from "vitest";

export type CommandHandler = (cmd: string, args: Record<string, unknown>) => unknown;

export function installHost(handler: CommandHandler): [string, Record<string, unknown>][] {
  const calls: [string, Record<string, unknown>][] = [];
  vi.stubGlobal("__NESTKEEP_BRIDGE__", {
    invoke: async (cmd: string, args: Record<string, unknown>) => {
      calls.push([cmd, args]);
      return handler(cmd, args);
    },
    setEventSink: () => undefined,
  });
  return calls;
}

/** Answers JSON text for paths (or args) in the table; other calls reject with the back end's not-found text. */
export function jsonHost(table: Record<string, unknown>): [string, Record<string, unknown>][] {
  return installHost((cmd, args) => {
    const key = typeof args.path === "string" ? args.path : JSON.stringify(args);
    if (key in table) {
      const value = table[key];
      if (value instanceof Error) throw value.message;
      return typeof value === "string" ? value : JSON.stringify(value);
    }
    throw "OSTREL_RESULT_NOT_FOUND";
  });
}
