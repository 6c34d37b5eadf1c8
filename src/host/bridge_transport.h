#pragma once
// The desktop window's transport of the command bridge. It installs the page
// script (web/bridge/pageShim.js) in the top frame of the application's
// origin and answers its script messages: each is [key, kind, name,
// argumentsJson], four strings, accepted only with the per-process key from
// a page of the application's own origin. Kinds: "ready", "close-interception",
// and "invoke" (a command for the dispatcher, or a framework operation when
// the name holds a colon). A command call may carry its large strings apart
// from its arguments' text, [key, "invoke", name, argumentsJson, paths,
// counts, piece...] (see shell/lifted_strings.h; each string in pieces of
// about 1 MiB, counts giving the number of each; see joined_strings below),
// checked the same way. A command's reply is its result's JSON text as it
// stands, or [resultJson, paths, counts, piece...] when its large strings
// were lifted out (bytes the result shows as Base64 become one piece, the
// text the script engine writes from them), or "e" + the JSON of its
// rejection; every other reply is "o" + JSON result or "e" + JSON error (no
// JSON text starts with "o" or "e").
#include <webkit2/webkit2.h>

#include <functional>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/gobject_ref.h"
#include "shell/dispatcher.h"

namespace nestkeep::host {

struct BridgeRoutes {
  std::function<void()> page_ready;
  std::function<void(bool on)> close_interception;
  std::function<std::string(const std::string& op, const std::string& args_json, bool local)> framework_operation;
};

// The strings of a call carried apart: `counts_json` (a JSON array with the
// number of pieces of each string, at least one each) over `pieces` (strings
// of `context`), which it must use up; nothing otherwise. Each string comes
// as its UTF-8 text, or, when its text is canonical Base64 (every piece
// canonical, padding only in the last), as the bytes it stands for (in
// `decoded`, the string left empty): the script engine's own decoder gives
// them many times faster than its conversion to UTF-8, and a command that
// takes the bytes needs no text at all. A string that is not wholly
// canonical keeps its exact text. What the engine held of each piece is
// wiped once read. The paths are left for the caller to fill in.
std::optional<shell::LiftedStrings> joined_strings(const std::string& counts_json, std::span<GRef<JSCValue>> pieces,
                                                   JSCContext* context);

// Appends the canonical Base64 text of `bytes` (standard alphabet, padded:
// what files::base64_append writes) to the page array `parts`, in pieces of
// about 1 MiB of text that join into the whole, and answers their number
// (at least one). The script engine writes the text from a typed array over
// the bytes, which it adopts. Nothing, with `bytes` left as they were, where
// the engine has no such encoder.
std::optional<std::size_t> append_base64_pieces(JSCContext* context, JSCValue* parts,
                                                std::vector<std::uint8_t>& bytes);

class BridgeTransport {
 public:
  BridgeTransport(std::string key, BridgeRoutes routes) : key_(std::move(key)), routes_(std::move(routes)) {}
  BridgeTransport(const BridgeTransport&) = delete;
  BridgeTransport& operator=(const BridgeTransport&) = delete;

  void attach_dispatcher(shell::Dispatcher* dispatcher) { dispatcher_ = dispatcher; }
  // A new content manager (the caller owns it) with the page script and the
  // message handler; messages are checked against `web_view`'s address.
  WebKitUserContentManager* new_content_manager();
  void set_web_view(WebKitWebView* web_view) { web_view_ = web_view; }

 private:
  void on_message(JSCValue* value, WebKitScriptMessageReply* reply);
  void invoke(const std::string& name, std::string args_json, std::optional<shell::LiftedStrings> strings,
              WebKitScriptMessageReply* reply, JSCContext* context);

  std::string key_;
  BridgeRoutes routes_;
  shell::Dispatcher* dispatcher_ = nullptr;
  WebKitWebView* web_view_ = nullptr;
};

}  // namespace nestkeep::host
