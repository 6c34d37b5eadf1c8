#include "host/bridge_transport.h"

#include <sodium.h>

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "host/app_origin.h"
#include "host/gobject_ref.h"
#include "host/main_thread.h"
#include "bridge/fast_json.h"
#include "shell/page_shim.h"

namespace nestkeep::host {
namespace {

constexpr const char* kRefused = "Command bridge call refused";

// A page string made from the UTF-8 bytes of `text`, which the value
// adopts: no terminating copy, no length scan.
GRef<JSCValue> page_string(JSCContext* context, std::string text) {
  auto* owned = std::make_unique<std::string>(std::move(text)).release();
  GBytes* bytes = g_bytes_new_with_free_func(
      owned->data(), owned->size(),
      [](gpointer data) { std::unique_ptr<std::string>(static_cast<std::string*>(data)); }, owned);
  GRef<JSCValue> value(jsc_value_new_string_from_bytes(context, bytes));
  g_bytes_unref(bytes);
  return value;
}

void reply_text(WebKitScriptMessageReply* reply, JSCContext* context, std::string text) {
  webkit_script_message_reply_return_value(reply, page_string(context, std::move(text)).get());
}

// A command's answer. Its result's JSON text as it stands (no JSON text
// starts with "o" or "e", so the page tells it apart without a prefix that
// would copy a large result once more), or, when the result's large strings
// were lifted out, [text, paths, string...]; a rejection is "e" + JSON.
void reply_answer(WebKitScriptMessageReply* reply, JSCContext* context, shell::CommandReply answer) {
  if (!answer.ok) return reply_text(reply, context, "e" + answer.json);
  if (answer.lifted.strings.empty()) return reply_text(reply, context, std::move(answer.json));
  GRef<JSCValue> parts(jsc_value_new_array(context, G_TYPE_NONE));
  jsc_value_object_set_property_at_index(parts.get(), 0, page_string(context, std::move(answer.json)).get());
  jsc_value_object_set_property_at_index(parts.get(), 1,
                                         page_string(context, std::move(answer.lifted.paths_json)).get());
  unsigned index = 2;
  for (std::string& s : answer.lifted.strings) {
    jsc_value_object_set_property_at_index(parts.get(), index++, page_string(context, std::move(s)).get());
  }
  webkit_script_message_reply_return_value(reply, parts.get());
}

std::string error_text(const std::string& message) { return "e" + Json(message).dump(); }

bool same_key(std::string_view given, const std::string& key) {
  return given.size() == key.size() && sodium_memcmp(given.data(), key.data(), key.size()) == 0;
}

// The UTF-8 text of a string part, in a string with room for the JSON
// reader's padding after it (so that a large argument text is not copied
// again to be parsed). The part may hold a password: the buffer WebKit's
// conversion made is wiped before it goes back to the allocator.
std::string part_text(JSCValue* item) {
  GBytes* bytes = jsc_value_to_string_as_bytes(item);
  gsize size = 0;
  auto* data = static_cast<char*>(g_bytes_unref_to_data(bytes, &size));
  std::string text;
  text.reserve(size + bridge::kJsonPayloadPadding);
  text.assign(data, size);
  sodium_memzero(data, size);
  g_free(data);
  return text;
}

// A message has four parts, and a command call that carried strings apart
// from its arguments' text two or more besides; at most this many in all.
constexpr unsigned kMaxMessageParts = 4096;

struct MessageParts {
  std::string kind, name, body;
  std::optional<shell::LiftedStrings> strings;
};

// [key, kind, name, body], four strings with the per-process key, or for a
// command call [key, "invoke", name, body, paths, string...] with the strings
// its body leaves out (see shell/lifted_strings.h); nothing for any other
// shape or key. No other part is read before the key has matched.
std::optional<MessageParts> message_parts(JSCValue* value, const std::string& key) {
  if (!jsc_value_is_array(value)) return std::nullopt;
  GRef<JSCValue> length(jsc_value_object_get_property(value, "length"));
  const double count = length ? jsc_value_to_double(length.get()) : 0;
  if (!(count >= 4 && count <= kMaxMessageParts) || count == 5) return std::nullopt;
  std::vector<GRef<JSCValue>> items(static_cast<std::size_t>(count));
  for (unsigned i = 0; i < items.size(); ++i) {
    items[i].reset(jsc_value_object_get_property_at_index(value, i));
    if (!items[i] || !jsc_value_is_string(items[i].get())) return std::nullopt;
  }
  if (!same_key(part_text(items[0].get()), key)) return std::nullopt;
  MessageParts parts{part_text(items[1].get()), part_text(items[2].get()), part_text(items[3].get()), std::nullopt};
  if (items.size() > 4) {
    if (parts.kind != "invoke" || parts.name.find(':') != std::string::npos) return std::nullopt;
    shell::LiftedStrings strings;
    strings.paths_json = part_text(items[4].get());
    for (std::size_t i = 5; i < items.size(); ++i) strings.strings.push_back(part_text(items[i].get()));
    parts.strings = std::move(strings);
  }
  return parts;
}

}  // namespace

WebKitUserContentManager* BridgeTransport::new_content_manager() {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  const char* allow[] = {"nestkeep://app/*", nullptr};
  WebKitUserScript* script =
      webkit_user_script_new(shell::webkit_page_shim(key_).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "nestkeep", nullptr);
  g_signal_connect(content, "script-message-with-reply-received::nestkeep",
                   G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                  gpointer self) -> gboolean {
                     static_cast<BridgeTransport*>(self)->on_message(value, reply);
                     return TRUE;
                   }),
                   this);
  return content;
}

void BridgeTransport::on_message(JSCValue* value, WebKitScriptMessageReply* reply) {
  JSCContext* context = jsc_value_get_context(value);
  const bool local = web_view_ != nullptr && is_app_uri(webkit_web_view_get_uri(web_view_));
  auto parts = local ? message_parts(value, key_) : std::nullopt;
  if (!parts) {
    reply_text(reply, context, error_text(kRefused));
    return;
  }
  const std::string& kind = parts->kind;
  const std::string& name = parts->name;
  if (kind == "ready") {
    routes_.page_ready();
    reply_text(reply, context, "onull");
  } else if (kind == "close-interception") {
    routes_.close_interception(name == "1");
    reply_text(reply, context, "onull");
  } else if (kind != "invoke") {
    reply_text(reply, context, error_text(kRefused));
  } else if (name.find(':') != std::string::npos) {
    reply_text(reply, context, routes_.framework_operation(name, parts->body, local));
  } else {
    invoke(name, std::move(parts->body), std::move(parts->strings), reply, context);
  }
}

void BridgeTransport::invoke(const std::string& name, std::string args_json,
                             std::optional<shell::LiftedStrings> strings, WebKitScriptMessageReply* reply,
                             JSCContext* context) {
  webkit_script_message_reply_ref(reply);
  g_object_ref(context);
  auto release = [reply, context] {
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  };
  shell::CommandCall call;
  call.name = name;
  call.payload_json = std::move(args_json);
  call.payload_strings = std::move(strings);
  call.lift_result_strings = true;
  call.reply = [reply, context, release](shell::CommandReply r) {
    auto answer = std::make_shared<shell::CommandReply>(std::move(r));
    post_to_main([reply, context, answer, release] {
      reply_answer(reply, context, std::move(*answer));
      release();
    });
  };
  if (dispatcher_ == nullptr || !dispatcher_->invoke(std::move(call))) {
    reply_text(reply, context, error_text(shell::command_not_found_text(name)));
    release();
  }
}

}  // namespace nestkeep::host
