// The HTTPS stand-in for the maker's online service (and for any other outside
// HTTPS service a test needs). It listens on 127.0.0.1 with a certificate
// issued by a certificate authority generated for this run with openssl, and
// answers from canned routes that the test registers; it records every
// request it receives. See README.md in this folder.
//
// As a module: `const s = await startStandin(); ... await s.close();`
// As a program: `node tests/standin/server.mjs` prints one JSON line
// {"origin","caFile","controlToken"} and serves until its standard input
// closes or it receives SIGTERM.
import { execFileSync } from "node:child_process";
import { randomBytes } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:https";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

const CONTROL_PREFIX = "/__standin/";

/** Generates a CA and a server certificate for 127.0.0.1 and localhost in `dir`. */
export function generateTestPki(dir) {
  const run = (args) => execFileSync("openssl", args, { cwd: dir, stdio: ["ignore", "ignore", "pipe"] });
  const ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"];
  run(["req", "-x509", ...ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Nestkeep Test CA",
    "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"]);
  run(["req", ...ec, "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"]);
  writeFileSync(join(dir, "server.ext"), [
    "basicConstraints=CA:FALSE",
    "keyUsage=critical,digitalSignature",
    "extendedKeyUsage=serverAuth",
    "subjectAltName=IP:127.0.0.1,DNS:localhost",
    "",
  ].join("\n"));
  run(["x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
    "server.pem", "-days", "2", "-extfile", "server.ext"]);
  return { caFile: join(dir, "ca.pem"), keyFile: join(dir, "server.key"), certFile: join(dir, "server.pem") };
}

function routeKey(method, target) {
  return `${method.toUpperCase()} ${target}`;
}

// The body of a canned response as bytes: `body` (text), `bodyBase64`, or
// `repeat` {byte, count} for large bodies.
function responseBytes(response) {
  if (response.repeat) return Buffer.alloc(response.repeat.count, response.repeat.byte ?? 0);
  if (response.bodyBase64 !== undefined) return Buffer.from(response.bodyBase64, "base64");
  if (response.body === undefined) return Buffer.alloc(0);
  return Buffer.from(typeof response.body === "string" ? response.body : JSON.stringify(response.body), "utf8");
}

/**
 * Starts the stand-in. A route is registered as
 *   { method: "GET", path: "/api/x?y=1", response }
 * where `path` is the exact request target (path and query as sent), and the
 * response is { status = 200, headers = {}, body | bodyBase64 | repeat,
 * chunked: send without Content-Length, stallAfterHead: send the head and
 * the body's first half then nothing more, delayMs: wait before answering }.
 * Unknown targets answer 404 with {"error":"not found"}.
 */
export async function startStandin({ routes = [] } = {}) {
  const dir = mkdtempSync(join(tmpdir(), "nestkeep-standin-"));
  const pki = generateTestPki(dir);
  const controlToken = randomBytes(16).toString("hex");
  const table = new Map();
  const log = [];
  const sockets = new Set();
  const timers = new Set();

  const register = (route) => table.set(routeKey(route.method ?? "GET", route.path), route.response ?? {});
  routes.forEach(register);

  const answer = (res, response) => {
    const bytes = responseBytes(response);
    const headers = { ...(response.headers ?? {}) };
    const status = response.status ?? 200;
    if (response.stallAfterHead) {
      headers["Content-Length"] ??= String(bytes.length || 1024);
      res.writeHead(status, headers);
      res.write(bytes.subarray(0, Math.floor(bytes.length / 2)));
      return; // never ends: the client's time-out has to end it
    }
    if (response.chunked) {
      res.writeHead(status, headers);
      res.write(bytes);
      res.end();
      return;
    }
    headers["Content-Length"] ??= String(bytes.length);
    res.writeHead(status, headers);
    res.end(bytes);
  };

  const control = (req, res, body) => {
    const json = (status, value) => {
      res.writeHead(status, { "Content-Type": "application/json" });
      res.end(JSON.stringify(value));
    };
    if (req.headers["x-standin-control"] !== controlToken) return json(403, { error: "control token" });
    const action = req.url.slice(CONTROL_PREFIX.length);
    if (req.method === "POST" && action === "routes") {
      const value = JSON.parse(body.toString("utf8"));
      (Array.isArray(value) ? value : [value]).forEach(register);
      return json(200, { routes: table.size });
    }
    if (req.method === "GET" && action === "requests") return json(200, log);
    if (req.method === "POST" && action === "reset") {
      table.clear();
      log.length = 0;
      return json(200, {});
    }
    return json(404, { error: "unknown control action" });
  };

  const server = createServer(
    { key: readFileSync(pki.keyFile), cert: readFileSync(pki.certFile) },
    (req, res) => {
      const chunks = [];
      req.on("data", (c) => chunks.push(c));
      req.on("end", () => {
        const body = Buffer.concat(chunks);
        if (req.url.startsWith(CONTROL_PREFIX)) return control(req, res, body);
        log.push({
          method: req.method,
          path: req.url,
          // Header names in the order received, with their values.
          headers: req.rawHeaders.reduce((acc, v, i, all) => (i % 2 === 0 ? [...acc, [v, all[i + 1]]] : acc), []),
          bodyBase64: body.toString("base64"),
        });
        const response = table.get(routeKey(req.method, req.url));
        if (!response) {
          res.writeHead(404, { "Content-Type": "application/json" });
          res.end(JSON.stringify({ error: "not found" }));
          return;
        }
        if (response.delayMs) {
          const t = setTimeout(() => {
            timers.delete(t);
            answer(res, response);
          }, response.delayMs);
          timers.add(t);
        } else {
          answer(res, response);
        }
      });
    },
  );
  server.keepAliveTimeout = 30000;
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const origin = `https://127.0.0.1:${server.address().port}`;

  return {
    origin,
    caFile: pki.caFile,
    controlToken,
    /** The variables that point the application's clients at this stand-in. */
    env: { NESTKEEP_TEST_SERVICE_ORIGIN: origin, NESTKEEP_TEST_CA_FILE: pki.caFile },
    route(r) {
      (Array.isArray(r) ? r : [r]).forEach(register);
    },
    requests() {
      return log.slice();
    },
    reset() {
      table.clear();
      log.length = 0;
    },
    async close() {
      for (const t of timers) clearTimeout(t);
      for (const s of sockets) s.destroy();
      await new Promise((resolve) => server.close(resolve));
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) {
  const standin = await startStandin();
  process.stdout.write(`${JSON.stringify({ origin: standin.origin, caFile: standin.caFile, controlToken: standin.controlToken })}\n`);
  const stop = async () => {
    await standin.close();
    process.exit(0);
  };
  process.stdin.on("end", stop);
  process.stdin.resume();
  process.on("SIGTERM", stop);
}
