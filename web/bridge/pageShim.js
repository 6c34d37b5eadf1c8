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
    const invoke = (cmd, args) =>
      post("invoke", String(cmd), JSON.stringify(args === undefined ? {} : args)).then((text) => {
        const head = text[0];
        if (head !== "o" && head !== "e") return JSON.parse(text);
        const body = JSON.parse(text.slice(1));
        if (head === "o") return body;
        throw body;
      });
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

  const invoke = async (cmd, args) => {
    const response = await fetch("/__nestkeep/invoke", {
      method: "POST",
      headers: { "Content-Type": "application/json", Authorization: "Bearer " + SECRET },
      body: JSON.stringify({ cmd: String(cmd), args: args === undefined ? {} : args }),
    });
    const body = await response.json();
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
