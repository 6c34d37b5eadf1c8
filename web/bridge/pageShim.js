// The page side of the command bridge, installed by each host before the
// page's own modules run (web/bridge/index.ts wraps it for the UI). The asset
// generator embeds this file in the executable; the host fills in the two
// values below: its transport ("webkit": the desktop window's script
// messages; "http": the bridge host's calls and server-sent events) and its
// secret (the per-process key or the bearer token), as a JSON literal.
(() => {
  const TRANSPORT = "__NESTKEEP_TRANSPORT__";
  const SECRET = __NESTKEEP_SECRET__;
  if (window.__NESTKEEP_BRIDGE__) return;
  if (TRANSPORT === "webkit" && window.top !== window) return;

  // Events that arrive before the page installs its sink wait here.
  const buffered = [];
  let sink = null;
  const deliver = (event, payload) => {
    if (sink) {
      try {
        sink(event, payload);
      } catch (e) {
        console.error(e);
      }
    } else buffered.push([event, payload]);
  };
  const setEventSink = (fn) => {
    sink = fn;
    while (buffered.length) {
      const [e, p] = buffered.shift();
      deliver(e, p);
    }
  };
  const define = (name, value) =>
    Object.defineProperty(window, name, { value, configurable: false, enumerable: false, writable: false });

  if (TRANSPORT === "webkit") {
    const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.nestkeep;
    if (!handler) return;
    const post = (kind, a, b) => handler.postMessage([SECRET, kind, a, b]);
    // Strings this long cross as message parts of their own, beside the JSON
    // text of the arguments or of the result (which holds null in their
    // place), with the path of each: neither side writes or reads a
    // document's Base64 as JSON. Only well-formed strings are lifted, since
    // each part crosses as UTF-8.
    const LARGE = 64 * 1024;
    const liftable = (v) => v.length >= LARGE && typeof v.isWellFormed === "function" && v.isWellFormed();
    // Each lifted string crosses in pieces of about 1 Mi code units (WebKit
    // carries many pieces much faster than one long string), never cut
    // inside a surrogate pair; the part after the paths gives each string's
    // number of pieces.
    const PIECE = 1 << 20;
    const pieces = (v) => {
      const out = [];
      for (let at = 0; at < v.length; ) {
        let end = Math.min(v.length, at + PIECE);
        const last = v.charCodeAt(end - 1);
        if (end < v.length && last >= 0xd800 && last <= 0xdbff) end -= 1;
        out.push(v.slice(at, end));
        at = end;
      }
      return out;
    };
    // The strings of an answer from their pieces and the count of each.
    const joined = (countsText, parts) => {
      const strings = [];
      let at = 0;
      for (const count of JSON.parse(countsText)) {
        strings.push(parts.slice(at, at + count).join(""));
        at += count;
      }
      if (at !== parts.length) throw "Malformed bridge answer";
      return strings;
    };
    // The message of a command call: its arguments' JSON text, and, when
    // large strings were lifted out of it, their paths and the strings.
    const callMessage = (name, args) => {
      const paths = [];
      const strings = [];
      const where = new Map();
      const text = JSON.stringify(args, function (key, v) {
        const at = where.get(this);
        const path = at === undefined ? [] : [...at, Array.isArray(this) ? Number(key) : key];
        if (typeof v === "string" && liftable(v)) {
          paths.push(path);
          strings.push(v);
          return null;
        }
        if (v !== null && typeof v === "object") where.set(v, path);
        return v;
      });
      const message = [SECRET, "invoke", name, text];
      if (strings.length > 0) {
        const split = strings.map(pieces);
        message.push(JSON.stringify(paths), JSON.stringify(split.map((p) => p.length)));
        for (const p of split) message.push(...p);
      }
      return message;
    };
    // A result with its lifted strings put back where their paths lead.
    const placed = ([text, pathsText, countsText, ...parts]) => {
      const strings = joined(countsText, parts);
      const paths = JSON.parse(pathsText);
      if (paths.length !== strings.length) throw "Malformed bridge answer";
      let value = JSON.parse(text);
      paths.forEach((path, i) => {
        if (path.length === 0) {
          value = strings[i];
          return;
        }
        let holder = value;
        for (const step of path.slice(0, -1)) {
          if (holder === null || typeof holder !== "object" || !Object.hasOwn(holder, step)) {
            throw "Malformed bridge answer";
          }
          holder = holder[step];
        }
        const last = path[path.length - 1];
        if (holder === null || typeof holder !== "object" || !Object.hasOwn(holder, last)) {
          throw "Malformed bridge answer";
        }
        holder[last] = strings[i];
      });
      return value;
    };
    const answer = (reply) => {
      if (Array.isArray(reply)) return placed(reply);
      const head = reply[0];
      if (head !== "o" && head !== "e") return JSON.parse(reply);
      const body = JSON.parse(reply.slice(1));
      if (head === "o") return body;
      throw body;
    };
    const invoke = (cmd, args) => {
      const name = String(cmd);
      const given = args === undefined ? {} : args;
      const message = name.includes(":") ? [SECRET, "invoke", name, JSON.stringify(given)] : callMessage(name, given);
      return handler.postMessage(message).then(answer);
    };
    define(
      "__NESTKEEP_BRIDGE__",
      Object.freeze({
        invoke,
        setEventSink,
        setCloseInterception: (on) => post("close-interception", on ? "1" : "0", ""),
      }),
    );
    define("__nestkeepDeliver", (event, payloadJson) => deliver(event, JSON.parse(payloadJson)));
    post("ready", "", "");
    return;
  }

  // An answer larger than this is decoded in slices of this many bytes, one
  // task each, and parsed in a task of its own, so that reading a document's
  // answer never holds the page for long.
  const SLICE = 4 << 20;
  const nextTask = () =>
    new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        channel.port1.close();
        resolve();
      };
      channel.port2.postMessage(null);
    });
  const answerOf = async (response) => {
    if (!(Number(response.headers.get("Content-Length")) > SLICE)) return response.json();
    const bytes = new Uint8Array(await response.arrayBuffer());
    const decoder = new TextDecoder();
    let text = "";
    for (let at = 0; at < bytes.length; at += SLICE) {
      await nextTask();
      text += decoder.decode(bytes.subarray(at, at + SLICE), { stream: true });
    }
    text += decoder.decode();
    await nextTask();
    return JSON.parse(text);
  };
  const invoke = async (cmd, args) => {
    const text = JSON.stringify({ cmd: String(cmd), args: args === undefined ? {} : args });
    const response = await fetch("/__nestkeep/invoke", {
      method: "POST",
      headers: { "Content-Type": "application/json", Authorization: "Bearer " + SECRET },
      // A large body goes as a Blob, which the browser uploads faster than a string.
      body: text.length > SLICE ? new Blob([text]) : text,
    });
    const body = await answerOf(response);
    if (body.ok) return body.result;
    throw body.error;
  };
  const events = new EventSource("/__nestkeep/events?token=" + encodeURIComponent(SECRET));
  events.onmessage = (message) => {
    const data = JSON.parse(message.data);
    deliver(data.event, data.payload);
  };
  define("__NESTKEEP_BRIDGE__", Object.freeze({ invoke, setEventSink, setCloseInterception: () => {} }));
})();
