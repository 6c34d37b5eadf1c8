// The bridge host's own HTTP server under hostile clients: a call's token is
// checked before its body is read, slow clients never starve the others, a
// head or body that never completes is cut off, and large bodies do not keep
// their memory.
import { connect } from "node:net";
import { readFileSync } from "node:fs";
import { assert, assertEqual, startBridgeHost } from "./harness.mjs";

async function withHost(fn, env = {}) {
  const host = await startBridgeHost({ env });
  try {
    await fn(host);
  } finally {
    await host.stop();
  }
}

// A raw connection that collects what the host answers.
function rawClient(url) {
  const { hostname, port } = new URL(url);
  const socket = connect(Number(port), hostname);
  socket.on("error", () => {});
  const state = { received: "", closed: false };
  socket.on("data", (d) => (state.received += d.toString("latin1")));
  socket.on("close", () => (state.closed = true));
  const opened = new Promise((resolve) => socket.once("connect", resolve));
  return { socket, state, opened };
}

const until = async (condition, ms, what) => {
  const end = Date.now() + ms;
  while (!condition()) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 10));
  }
};

const head = (host, { token = host.token, length = 0 } = {}) =>
  `POST /__nestkeep/invoke HTTP/1.1\r\nHost: ${new URL(host.url).host}\r\nAuthorization: Bearer ${token}\r\n` +
  `Content-Type: application/json\r\nContent-Length: ${length}\r\n\r\n`;

const rssBytes = (pid) => {
  const m = readFileSync(`/proc/${pid}/status`, "utf8").match(/^VmRSS:\s+(\d+) kB$/m);
  return Number(m[1]) * 1024;
};

export const tests = [
  {
    // Before, the host read the whole announced body before it looked at the token.
    name: "a call with a wrong token is refused right after its head, its body unread",
    run: () =>
      withHost(async (host) => {
        for (const token of ["wrong", ""]) {
          const client = rawClient(host.url);
          await client.opened;
          client.socket.write(head(host, { token, length: 200 * 1024 * 1024 }));
          await until(() => client.state.closed, 30000, "the refusal");
          assert(client.state.received.startsWith("HTTP/1.1 403 "), client.state.received.slice(0, 40));
        }
        assertEqual((await host.invoke("quit_ap")).ok, false, "the host still answers");
      }),
  },
  {
    // Before, thirty clients that sent their head a byte at a time held every
    // thread of the server, and a normal call waited for them.
    // The slow heads never complete, and their deadline is far off: the
    // normal call must be answered while all thirty are still held, however
    // slow the machine is (a server they starve answers it only after their
    // deadline, long past the bound below).
    name: "thirty slow clients do not delay a normal call",
    run: () =>
      withHost(
        async (host) => {
          const slow = [];
          for (let i = 0; i < 30; i += 1) slow.push(rawClient(host.url));
          await Promise.all(slow.map((c) => c.opened));
          const text = head(host, { length: 2 }).slice(0, -2);
          let sent = 0;
          const trickle = setInterval(() => {
            for (const c of slow) if (sent < text.length) c.socket.write(text[sent]);
            sent += 1;
          }, 100);
          try {
            const answer = await Promise.race([
              host.invoke("quit_ap"),
              new Promise((_, reject) => setTimeout(() => reject(new Error("the normal call was starved")), 60000)),
            ]);
            assertEqual(answer.ok, false, "the call's answer");
            assert(slow.every((c) => !c.state.closed && c.state.received === ""), "the slow clients are still held, unanswered");
          } finally {
            clearInterval(trickle);
            for (const c of slow) c.socket.destroy();
          }
        },
        { NESTKEEP_TEST_REQUEST_DEADLINE_MS: "180000" },
      ),
  },
  {
    // Before, a client that kept sending a byte now and then was never cut off.
    name: "a head or a body that keeps trickling is cut off at its deadline",
    run: () =>
      withHost(
        async (host) => {
          for (const [label, start] of [
            ["head", head(host, { length: 2 }).slice(0, 20)],
            ["body", head(host, { length: 100 })],
          ]) {
            const client = rawClient(host.url);
            await client.opened;
            client.socket.write(start);
            const trickle = setInterval(() => client.socket.write(label === "head" ? "X" : " "), 50);
            try {
              await until(() => client.state.closed, 30000, `the ${label} deadline`);
            } finally {
              clearInterval(trickle);
              client.socket.destroy();
            }
          }
          assertEqual((await host.invoke("quit_ap")).ok, false, "the host still answers");
        },
        { NESTKEEP_TEST_REQUEST_DEADLINE_MS: "400" },
      ),
  },
  {
    // Before, repeated large bodies left the host holding over a gigabyte.
    name: "large bodies do not keep their memory",
    run: () =>
      withHost(async (host) => {
        await host.invoke("quit_ap");
        const before = rssBytes(host.child.pid);
        const padding = "x".repeat(64 * 1024 * 1024);
        for (let i = 0; i < 4; i += 1) {
          const answer = await host.invoke("read_vorevi_file", { path: `/nonexistent/${i}.nestkeep`, padding });
          assertEqual(answer.ok, false, "the call's answer");
        }
        // A call's arguments are freed on the worker that ran it, which may
        // be just after its answer is out: wait for the memory to come back,
        // and fail only when it never does.
        const bound = 32 * 1024 * 1024;
        let kept = rssBytes(host.child.pid) - before;
        const end = Date.now() + 20000;
        while (kept >= bound && Date.now() < end) {
          await new Promise((r) => setTimeout(r, 50));
          kept = rssBytes(host.child.pid) - before;
        }
        assert(kept < bound, `the host kept ${(kept / 1048576).toFixed(0)} MiB after the calls`);
      }),
  },
];
