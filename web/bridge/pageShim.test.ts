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
    const [key, kind, name, text, paths, counts, ...strings] = sent[sent.length - 1];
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
    expect(JSON.parse(counts as string)).toEqual([1, 1, 1]);
    expect(strings).toEqual([large, largeText, large]);
  });

  it("cuts a long string into pieces of about 1 Mi code units, never inside a surrogate pair", async () => {
    const { bridge, sent } = installShim(() => "null");
    // The first cut falls between the two halves of an emoji.
    const long = "a".repeat((1 << 20) - 1) + "😀" + "b".repeat(1 << 20) + "é";
    await bridge.invoke("save_vorevi_file", { contentBase64: long });
    const [, , , , paths, counts, ...pieces] = sent[sent.length - 1] as string[];
    expect(JSON.parse(paths)).toEqual([["contentBase64"]]);
    expect(JSON.parse(counts)).toEqual([pieces.length]);
    expect(pieces.length).toBe(3);
    expect(pieces.join("")).toBe(long);
    const surrogate = (c: number, low: number) => c >= low && c <= low + 0x3ff;
    for (const piece of pieces) {
      expect(surrogate(piece.charCodeAt(0), 0xdc00)).toBe(false);
      expect(surrogate(piece.charCodeAt(piece.length - 1), 0xd800)).toBe(false);
    }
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
    [
      "a result with its strings apart, in pieces",
      ['{"x":{"list":[null,2]},"y":null}', '[["x","list",0],["y"]]', "[2,1]", "QUJD", large, largeText],
      { x: { list: ["QUJD" + large, 2] }, y: largeText },
    ],
    ["a result that is one string", ["null", "[[]]", "[1]", large], large],
  ])("answers %s", async (_, reply, expected) => {
    const { bridge } = installShim(() => reply);
    expect(await bridge.invoke("read_vorevi_file", {})).toEqual(expected);
  });

  it.each([
    ["a rejection", 'e"Command Quit_app not found"', "Command Quit_app not found"],
    ["strings whose path leads nowhere", ['{"x":null}', '[["y"]]', "[1]", large], "Malformed bridge answer"],
    ["a path through the prototype", ['{"x":null}', '[["__proto__","polluted"]]', "[1]", large], "Malformed bridge answer"],
    ["pieces the counts do not use up", ['{"x":null}', '[["x"]]', "[1]", large, large], "Malformed bridge answer"],
    ["fewer strings than paths", ['{"x":null,"y":null}', '[["x"],["y"]]', "[1]", large], "Malformed bridge answer"],
  ])("rejects %s", async (_, reply, error) => {
    const { bridge } = installShim(() => reply);
    await expect(bridge.invoke("read_vorevi_file", {})).rejects.toBe(error);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });
});

// The bridge host's page script, run against a stand-in fetch that answers
// the bytes the test gives it.
function installHttpShim(answer: { status?: number; bytes: Uint8Array; length?: boolean }) {
  const source = readFileSync(new URL("./pageShim.js", import.meta.url), "utf8")
    .replace("__NESTKEEP_TRANSPORT__", "http")
    .replace("__NESTKEEP_SECRET__", JSON.stringify("token"));
  const requests: { url: string; init: RequestInit }[] = [];
  const fetch = (url: string, init: RequestInit) => {
    requests.push({ url, init });
    const headers = new Headers({ "Content-Type": "application/json" });
    if (answer.length !== false) headers.set("Content-Length", String(answer.bytes.length));
    return Promise.resolve(new Response(answer.bytes.buffer as ArrayBuffer, { status: answer.status ?? 200, headers }));
  };
  class NoEvents {
    onmessage: unknown = null;
  }
  const page: Record<string, unknown> = {};
  new Function("window", "fetch", "EventSource", source)(page, fetch, NoEvents);
  return { bridge: page.__NESTKEEP_BRIDGE__ as ShimBridge, requests };
}

describe("the bridge host's page script", () => {
  it("posts the call with its token and answers the result", async () => {
    const bytes = new TextEncoder().encode('{"ok":true,"result":{"a":[1,"é"]}}');
    const { bridge, requests } = installHttpShim({ bytes });
    expect(await bridge.invoke("read_vorevi_file", { path: "/tmp/a" })).toEqual({ a: [1, "é"] });
    expect(requests[0].url).toBe("/__nestkeep/invoke");
    expect(requests[0].init.method).toBe("POST");
    expect((requests[0].init.headers as Record<string, string>).Authorization).toBe("Bearer token");
    expect(JSON.parse(requests[0].init.body as string)).toEqual({ cmd: "read_vorevi_file", args: { path: "/tmp/a" } });
  });

  it("posts a large call as a Blob of the same text", async () => {
    const bytes = new TextEncoder().encode('{"ok":true,"result":null}');
    const { bridge, requests } = installHttpShim({ bytes });
    const contentBase64 = "QUJD".repeat(1 << 20) + "é";
    await bridge.invoke("save_vorevi_file", { path: "/tmp/a", contentBase64 });
    const body = requests[0].init.body as Blob;
    expect(body).toBeInstanceOf(Blob);
    expect(JSON.parse(await body.text())).toEqual({ cmd: "save_vorevi_file", args: { path: "/tmp/a", contentBase64 } });
  });

  it("rejects with the error of a refused call", async () => {
    const bytes = new TextEncoder().encode('{"ok":false,"error":"Command Quit_app not found"}');
    const { bridge } = installHttpShim({ bytes });
    await expect(bridge.invoke("Quit_app", {})).rejects.toBe("Command Quit_app not found");
  });

  it.each([
    ["with its length", true],
    ["without a length", false],
  ])("reads a large answer %s exactly, characters cut between slices included", async (_, length) => {
    // After the 38 bytes before the string, the first 4 MiB boundary cuts an
    // "é" in two and the second a "₿" in three.
    const text = "a".repeat((4 << 20) - 39) + "é😀₿".repeat(1_000_000) + "z";
    const bytes = new TextEncoder().encode(JSON.stringify({ ok: true, result: { contentBase64: text } }));
    const { bridge } = installHttpShim({ bytes, length });
    const result = (await bridge.invoke("read_vorevi_file", {})) as { contentBase64: string };
    expect(result.contentBase64 === text).toBe(true);
  });
});
