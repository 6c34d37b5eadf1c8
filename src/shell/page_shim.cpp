#include "shell/page_shim.h"

#include "bridge/json.h"

namespace nestkeep::shell {
namespace {

// Shared part: event buffering until the page installs its sink.
constexpr const char* kCommon = R"JS(
  const buffered = [];
  let sink = null;
  const deliver = (event, payload) => {
    if (sink) { try { sink(event, payload); } catch (e) { console.error(e); } }
    else buffered.push([event, payload]);
  };
  const setEventSink = (fn) => {
    sink = fn;
    while (buffered.length) { const [e, p] = buffered.shift(); deliver(e, p); }
  };
)JS";

}  // namespace

std::string webkit_page_shim(const std::string& key) {
  // The key and every value reach the script as JSON literals, never as raw text.
  std::string key_literal = Json(key).dump();
  return std::string("(() => {\n  if (window.top !== window || window.__NESTKEEP_BRIDGE__) return;\n") + kCommon +
         R"JS(
  const KEY = )JS" + key_literal + R"JS(;
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.nestkeep;
  if (!handler) return;
  const post = (kind, a, b) => handler.postMessage([KEY, kind, a, b]);
  const invoke = (cmd, args) => post("invoke", String(cmd), JSON.stringify(args === undefined ? {} : args))
    .then((text) => {
      const body = JSON.parse(text.slice(1));
      if (text[0] === "o") return body;
      throw body;
    });
  let closeHandler = null;
  Object.defineProperty(window, "__NESTKEEP_BRIDGE__", {
    value: Object.freeze({
      invoke,
      setEventSink,
      setCloseInterception: (on) => post("close-interception", on ? "1" : "0", ""),
    }),
    configurable: false, enumerable: false, writable: false,
  });
  Object.defineProperty(window, "__nestkeepDeliver", {
    value: (event, payloadJson) => deliver(event, JSON.parse(payloadJson)),
    configurable: false, enumerable: false, writable: false,
  });
  post("ready", "", "");
})();
)JS";
}

std::string http_page_shim(const std::string& token) {
  std::string token_literal = Json(token).dump();
  return std::string("(() => {\n  if (window.__NESTKEEP_BRIDGE__) return;\n") + kCommon + R"JS(
  const TOKEN = )JS" + token_literal + R"JS(;
  const invoke = async (cmd, args) => {
    const response = await fetch("/__nestkeep/invoke", {
      method: "POST",
      headers: { "Content-Type": "application/json", "Authorization": "Bearer " + TOKEN },
      body: JSON.stringify({ cmd: String(cmd), args: args === undefined ? {} : args }),
    });
    const body = await response.json();
    if (body.ok) return body.result;
    throw body.error;
  };
  const events = new EventSource("/__nestkeep/events?token=" + encodeURIComponent(TOKEN));
  events.onmessage = (message) => {
    const data = JSON.parse(message.data);
    deliver(data.event, data.payload);
  };
  Object.defineProperty(window, "__NESTKEEP_BRIDGE__", {
    value: Object.freeze({ invoke, setEventSink, setCloseInterception: () => {} }),
    configurable: false, enumerable: false, writable: false,
  });
})();
)JS";
}

}  // namespace nestkeep::shell
