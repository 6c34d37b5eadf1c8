import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";

// The desktop window's page script, run against a stand-in message handler
// that records each message and answers what the test gives it.
interface ShimBridge {
  invoke(cmd: string, args?: unknown): Promise<unknown>;
}

function installShim(reply: (message: unknown[]) => unknown) {
  const source = readFileSync(new URL("./pageShim.js", import.meta.url), "utf8")
    .replace("__NESTKEEP_TRANSPORT__", "webkit")
    .replace("__NESTKEEP_SECRET__", JSON.stringify("key"));
  const sent: unknown[][] = [];
  const page: Record<string, unknown> = {
    webkit: {
      messageHandlers: {
        nestkeep: {
          postMessage: (message: unknown[]) => {
            sent.push(message);
            return Promise.resolve(reply(message));
          },
        },
      },
    },
  };
  page.top = page;
  new Function("window", source)(page);
  return { bridge: page.__NESTKEEP_BRIDGE__ as ShimBridge, sent };
}

const large = "QUJD".repeat(20_000);
const largeText = "café – 😀 ".repeat(8_000);

describe("the desktop window's page script", () => {
  it("sends large well-formed strings as parts of their own, with their paths and null in their place", async () => {
    const { bridge, sent } = installShim(() => "null");
    const date = { toJSON: () => large };
    await bridge.invoke("save_vorevi_file", {
      path: "/tmp/a.nestkeep",
      contentBase64: large,
      nested: { list: [1, largeText, { when: date }] },
      lone: "\ud800" + large,
      skipped: undefined,
    });
    const [key, kind, name, text, paths, ...strings] = sent[sent.length - 1];
    expect([key, kind, name]).toEqual(["key", "invoke", "save_vorevi_file"]);
    expect(JSON.parse(text as string)).toEqual({
      path: "/tmp/a.nestkeep",
      contentBase64: null,
      nested: { list: [1, null, { when: null }] },
      lone: "\ud800" + large,
    });
    expect(JSON.parse(paths as string)).toEqual([
      ["contentBase64"],
      ["nested", "list", 1],
      ["nested", "list", 2, "when"],
    ]);
    expect(strings).toEqual([large, largeText, large]);
  });

  it.each([
    ["a command with small arguments", "read_vorevi_file", { path: "/tmp/a" }],
    ["a window operation", "window:set_title", { value: large }],
  ])("sends %s as four strings", async (_, name, args) => {
    const { bridge, sent } = installShim(() => "onull");
    await bridge.invoke(name, args);
    expect(sent[sent.length - 1]).toEqual(["key", "invoke", name, JSON.stringify(args)]);
  });

  it.each([
    ["a result's JSON text", '{"a":[1,"é"]}', { a: [1, "é"] }],
    ["an operation's result", 'o"1.7.6"', "1.7.6"],
    ["a result with its strings apart", ['{"x":{"list":[null,2]},"y":null}', '[["x","list",0],["y"]]', large, largeText], { x: { list: [large, 2] }, y: largeText }],
    ["a result that is one string", ["null", "[[]]", large], large],
  ])("answers %s", async (_, reply, expected) => {
    const { bridge } = installShim(() => reply);
    expect(await bridge.invoke("read_vorevi_file", {})).toEqual(expected);
  });

  it.each([
    ["a rejection", 'e"Command Quit_app not found"', "Command Quit_app not found"],
    ["strings whose path leads nowhere", ['{"x":null}', '[["y"]]', large], "Malformed bridge answer"],
    ["a path through the prototype", ['{"x":null}', '[["__proto__","polluted"]]', large], "Malformed bridge answer"],
  ])("rejects %s", async (_, reply, error) => {
    const { bridge } = installShim(() => reply);
    await expect(bridge.invoke("read_vorevi_file", {})).rejects.toBe(error);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });
});
