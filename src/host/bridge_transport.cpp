#include "host/bridge_transport.h"

#include <sodium.h>

#include <array>
#include <cstring>
#include <memory>

#include "host/app_origin.h"
#include "host/gobject_ref.h"
#include "host/main_thread.h"
#include "shell/page_shim.h"

namespace nestkeep::host {
namespace {

constexpr const char* kRefused = "Command bridge call refused";

void reply_text(WebKitScriptMessageReply* reply, JSCContext* context, const std::string& text) {
  GRef<JSCValue> value(jsc_value_new_string(context, text.c_str()));
  webkit_script_message_reply_return_value(reply, value.get());
}

std::string error_text(const std::string& message) { return "e" + Json(message).dump(); }

// The four strings of a message, or nothing when it has another shape. Each
// string may hold a password: its copy is wiped before it goes back to the allocator.
std::optional<std::array<std::string, 4>> message_parts(JSCValue* value) {
  if (!jsc_value_is_array(value)) return std::nullopt;
  std::array<std::string, 4> parts;
  for (unsigned i = 0; i < parts.size(); ++i) {
    GRef<JSCValue> item(jsc_value_object_get_property_at_index(value, i));
    if (!item || !jsc_value_is_string(item.get())) return std::nullopt;
    char* raw = jsc_value_to_string(item.get());
    parts[i] = raw;
    sodium_memzero(raw, std::strlen(raw));
    g_free(raw);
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
  auto parts = message_parts(value);
  if (!local || !parts || (*parts)[0] != key_) {
    reply_text(reply, context, error_text(kRefused));
    return;
  }
  const std::string& kind = (*parts)[1];
  const std::string& name = (*parts)[2];
  if (kind == "ready") {
    routes_.page_ready();
    reply_text(reply, context, "onull");
  } else if (kind == "close-interception") {
    routes_.close_interception(name == "1");
    reply_text(reply, context, "onull");
  } else if (kind != "invoke") {
    reply_text(reply, context, error_text(kRefused));
  } else if (name.find(':') != std::string::npos) {
    reply_text(reply, context, routes_.framework_operation(name, (*parts)[3], local));
  } else {
    invoke(name, std::move((*parts)[3]), reply, context);
  }
}

void BridgeTransport::invoke(const std::string& name, std::string args_json, WebKitScriptMessageReply* reply,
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
  call.reply = [reply, context, release](shell::CommandReply r) {
    auto text = std::make_shared<std::string>((r.ok ? "o" : "e") + r.json);
    post_to_main([reply, context, text, release] {
      reply_text(reply, context, *text);
      release();
    });
  };
  if (dispatcher_ == nullptr || !dispatcher_->invoke(std::move(call))) {
    reply_text(reply, context, error_text(shell::command_not_found_text(name)));
    release();
  }
}

}  // namespace nestkeep::host
