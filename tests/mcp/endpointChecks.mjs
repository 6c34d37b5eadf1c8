// Checks of the MCP endpoint that any running host must pass, spoken over raw
// TCP so that Host, Origin and the request bytes are exactly as written.
// Shared by the bridge-host end-to-end test and the real-window test.
import { createConnection } from "node:net";
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StreamableHTTPClientTransport } from "@modelcontextprotocol/sdk/client/streamableHttp.js";

// Sends `text` and resolves with {status, head, body} once the server closes.
export function rawRequest(port, text, { end = false, timeoutMs = 40000 } = {}) {
  return new Promise((resolve, reject) => {
    const socket = createConnection({ port, host: "127.0.0.1" }, () => {
      if (text) socket.write(text);
      if (end) socket.end();
    });
    const chunks = [];
    socket.on("data", (d) => chunks.push(d));
    socket.on("error", reject);
    socket.setTimeout(timeoutMs, () => {
      socket.destroy();
      reject(new Error("no answer"));
    });
    socket.on("close", () => {
      const all = Buffer.concat(chunks).toString("utf8");
      const split = all.indexOf("\r\n\r\n");
      resolve({ status: Number(all.slice(9, 12)), head: all.slice(0, split + 2), body: all.slice(split + 4) });
    });
  });
}

export function post(port, body, headers) {
  const lines = [`POST /mcp HTTP/1.1`, ...headers, `Content-Length: ${Buffer.byteLength(body)}`];
  return lines.join("\r\n") + "\r\n\r\n" + body;
}

function check(condition, message, detail) {
  if (!condition) throw new Error(`${message}: ${JSON.stringify(detail)}`);
}

// The table of request checks and back-end JSON-RPC answers. When
// `withTimeout` is set, also waits out the 30 s forward of a tools/list that
// no page answers.
export async function runEndpointChecks(port, token, { withTimeout = false, withSilentClient = true } = {}) {
  const host = `Host: 127.0.0.1:${port}`;
  const auth = `Authorization: Bearer ${token}`;
  const json = "Content-Type: application/json";
  const parseError = '{"error":{"code":-32700,"message":"Parse error"},"id":null,"jsonrpc":"2.0"}';
  const deep = "[".repeat(100_000) + "]".repeat(100_000);
  const timeout = withTimeout
    ? rawRequest(port, post(port, '{"jsonrpc":"2.0","id":5,"method":"tools/list"}', [host, auth, json]))
    : null;
  const silentStart = Date.now();
  const silent = withSilentClient ? rawRequest(port, "") : null;

  const cases = [
    ["GET / without a token", "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n", 404, '{"error":"Not Found"}'],
    ["foreign Host", post(port, "{}", ["Host: localhost.example", auth, json]), 403, '{"error":"invalid_local_origin"}'],
    ["Origin null", post(port, "{}", [host, "Origin: null", auth, json]), 403, '{"error":"invalid_local_origin"}'],
    ["lower-case bearer", post(port, "{}", [host, "Authorization: bearer x", json]), 401, '{"error":"unauthorized"}'],
    ["GET /mcp with the token", `GET /mcp HTTP/1.1\r\n${host}\r\n${auth}\r\n\r\n`, 405, '{"error":"Method Not Allowed"}'],
    ["text/plain", post(port, "{}", [host, auth, "Content-Type: text/plain"]), 415, '{"error":"Unsupported Media Type"}'],
    ["initialize 2025-06-18", post(port, '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18"}}', [host, auth, json]),
      200, '{"id":1,"jsonrpc":"2.0","result":{"capabilities":{"tools":{"listChanged":false}},"protocolVersion":"2025-11-25","serverInfo":{"name":"nestkeep","version":"1.7.6"}}}'],
    ["initialize 2026-07-28", post(port, '{"jsonrpc":"2.0","id":2,"method":"initialize","params":{"protocolVersion":"2026-07-28"}}', [host, auth, json]),
      200, '{"id":2,"jsonrpc":"2.0","result":{"capabilities":{"tools":{"listChanged":false}},"protocolVersion":"2026-07-28","serverInfo":{"name":"nestkeep","version":"1.7.6"}}}'],
    ["server/discover", post(port, '{"jsonrpc":"2.0","id":3,"method":"server/discover"}', [host, auth, json]),
      200, '{"id":3,"jsonrpc":"2.0","result":{"capabilities":{"tools":{"listChanged":false}},"protocolVersion":"2026-07-28","serverInfo":{"name":"nestkeep","version":"1.7.6"}}}'],
    ["notification", post(port, '{"jsonrpc":"2.0","method":"notifications/initialized"}', [host, auth, json]), 202, ""],
    ["not JSON", post(port, "{nope", [host, auth, json]), 200, parseError],
    ["a batch", post(port, '[{"jsonrpc":"2.0","id":1,"method":"ping"}]', [host, auth, json]), 200,
      '{"error":{"code":-32600,"message":"Invalid Request"},"id":null,"jsonrpc":"2.0"}'],
    // Nesting 100,000 deep is refused before it is built; the host lives on
    // and answers the cases after these.
    ["ping with an id nested 100,000 deep", post(port, `{"jsonrpc":"2.0","method":"ping","id":${deep}}`, [host, auth, json]), 200, parseError],
    ["tools/list with params nested 100,000 deep", post(port, `{"jsonrpc":"2.0","id":6,"method":"tools/list","params":${deep}}`, [host, auth, json]), 200, parseError],
    ["tools/call with arguments nested 100,000 deep",
      post(port, `{"jsonrpc":"2.0","id":7,"method":"tools/call","params":{"name":"get_mcp_status","arguments":${deep}}}`, [host, auth, json]), 200, parseError],
    ["ping after the deep requests", post(port, '{"jsonrpc":"2.0","id":8,"method":"ping"}', [host, auth, json]), 200, '{"id":8,"jsonrpc":"2.0","result":{}}'],
  ];
  for (const [name, request, status, body] of cases) {
    const answer = await rawRequest(port, request);
    check(answer.status === status && answer.body === body, name, answer);
    check(answer.head.includes("Connection: close\r\n"), `${name}: Connection: close`, answer.head);
    if (status === 401) {
      check(answer.head.includes('WWW-Authenticate: Bearer realm="Nestkeep MCP"\r\n'), "WWW-Authenticate", answer.head);
    }
  }
  if (silent) {
    const answer = await silent;
    const waited = Date.now() - silentStart;
    check(answer.status === 400 && answer.body === '{"error":"request_read_failed"}', "silent client", answer);
    check(waited >= 4500 && waited < 9000, "silent client waited about 5 s", waited);
  }
  if (timeout) {
    const answer = await timeout;
    check(answer.body === '{"error":{"code":-32001,"message":"Application request timed out"},"id":5,"jsonrpc":"2.0"}',
      "unanswered tools/list", answer);
  }
}

// Connects with the official MCP SDK client, as an outside assistant does.
export async function connectSdkClient(url, token) {
  const transport = new StreamableHTTPClientTransport(new URL(url), {
    requestInit: { headers: { Authorization: `Bearer ${token}` } },
  });
  const client = new Client({ name: "nestkeep-e2e", version: "1.0.0" });
  await client.connect(transport);
  return client;
}
