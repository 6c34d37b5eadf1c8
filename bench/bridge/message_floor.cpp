// Baseline for the bridge benchmark: the least a script message with a reply
// costs in WebKitGTK on this machine. A bare window (1280x720, or the size
// "--viewport WIDTHxHEIGHT" gives its page) shows an empty page whose
// `window.__NESTKEEP_BRIDGE__.invoke` posts the same four-part message as the
// application's page and gets a refusal back at once, answered inside the
// message handler: no key check, no command thread, no page of our own. The
// script file named by the first argument runs in the page once it has loaded
// (as the body of an async function, like the application's
// NESTKEEP_TEST_PAGE_PROBE), and its result is printed as
// "NESTKEEP_PROBE <json>". The benchmark gives the page the size of the
// application's: on a large screen the application opens at 1920x1080 within
// the work area, and a page of 1280x720 would have less than half the pixels
// to lay out and paint.
//
// With "--app-page", the window shows the application's own page instead
// (its embedded assets through the same scheme, and the same page-side bridge
// script, web/bridge/pageShim.js), so that the page starts as it does in the
// application, while every message is still answered at once inside the
// handler: with what a fresh profile's back end answers the page's start for
// the few commands whose answer decides what the first screen shows (no
// settings yet, no document to open, no model packs, no recent files), and a
// refusal for every other call. The window's figures against this floor are
// what the back end adds (key check, dispatcher threads, command bodies, the
// main thread's turn) while the same page does the same start.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "config/asset_table.h"
#include "host/app_origin.h"
#include "host/asset_scheme.h"
#include "shell/page_shim.h"

namespace {

constexpr const char* kBridge = R"((() => {
  const handler = window.webkit.messageHandlers.floor;
  const invoke = (cmd, args) =>
    handler.postMessage(["key", "invoke", String(cmd), JSON.stringify(args === undefined ? {} : args)]).then((reply) => {
      const body = JSON.parse(reply.slice(1));
      if (reply[0] === "o") return body;
      throw body;
    });
  window.__NESTKEEP_BRIDGE__ = Object.freeze({ invoke });
})();)";

void run_probe(WebKitWebView* view, const char* path) {
  gchar* source = nullptr;
  if (!g_file_get_contents(path, &source, nullptr, nullptr)) {
    std::printf("NESTKEEP_PROBE \"probe failed: cannot read %s\"\n", path);
    std::fflush(stdout);
    return;
  }
  webkit_web_view_call_async_javascript_function(
      view, source, -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* object, GAsyncResult* result, gpointer) {
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(object), result, &error);
        if (value != nullptr) {
          char* json = jsc_value_to_json(value, 0);
          std::printf("NESTKEEP_PROBE %s\n", json ? json : "null");
          g_free(json);
          g_object_unref(value);
        } else {
          std::printf("NESTKEEP_PROBE \"probe failed: %s\"\n", error ? error->message : "unknown");
          if (error) g_error_free(error);
        }
        std::fflush(stdout);
      },
      nullptr);
  g_free(source);
}

JSCValue* reply_value(JSCValue* value, const char* text) {
  return jsc_value_new_string(jsc_value_get_context(value), text);
}

std::string part(JSCValue* message, unsigned index) {
  JSCValue* item = jsc_value_object_get_property_at_index(message, index);
  char* text = jsc_value_is_string(item) ? jsc_value_to_string(item) : nullptr;
  std::string out = text ? text : "";
  g_free(text);
  g_object_unref(item);
  return out;
}

// The answer to one message of the application's page shim, [key, kind,
// name, body, ...]: a command's result is its JSON text as it stands, a
// rejection "e" + JSON, anything else "o" + JSON.
const char* app_page_answer(JSCValue* message) {
  if (part(message, 1) != "invoke") return "onull";  // "ready", "close-interception"
  const std::string name = part(message, 2);
  if (name == "read_app_settings" || name == "startup_vorevi_file") return "null";
  if (name == "local_ai_scan_models" || name == "recent_file_metadata") return "[]";
  return "e\"refused\"";
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <probe script> [--app-page] [--viewport WIDTHxHEIGHT]\n", argv[0]);
    return 2;
  }
  static const char* probe = argv[1];
  bool app_page = false;
  int width = 1280;
  int height = 720;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--app-page") == 0) {
      app_page = true;
    } else if (std::strcmp(argv[i], "--viewport") == 0 && i + 1 < argc &&
               std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
      ++i;
    } else {
      std::fprintf(stderr, "usage: %s <probe script> [--app-page] [--viewport WIDTHxHEIGHT]\n", argv[0]);
      return 2;
    }
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), width, height);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  const std::string app_shim = nestkeep::shell::webkit_page_shim("floor");
  WebKitUserScript* script = webkit_user_script_new(app_page ? app_shim.c_str() : kBridge,
                                                    WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  if (app_page) {
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "nestkeep", nullptr);
    g_signal_connect(content, "script-message-with-reply-received::nestkeep",
                     G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                    gpointer) -> gboolean {
                       JSCValue* answer = reply_value(value, app_page_answer(value));
                       webkit_script_message_reply_return_value(reply, answer);
                       g_object_unref(answer);
                       return TRUE;
                     }),
                     nullptr);
  }
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "floor", nullptr);
  g_signal_connect(content, "script-message-with-reply-received::floor",
                   G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                  gpointer) -> gboolean {
                     JSCValue* answer = jsc_value_new_string(jsc_value_get_context(value), "e\"refused\"");
                     webkit_script_message_reply_return_value(reply, answer);
                     g_object_unref(answer);
                     return TRUE;
                   }),
                   nullptr);

  GtkWidget* view = nullptr;
  if (app_page) {  // the application's own context: its scheme, served as the application serves it
    static const nestkeep::config::AssetTable assets = nestkeep::config::embedded_asset_table();
    static nestkeep::host::AssetScheme scheme(assets);
    WebKitWebContext* web_context = webkit_web_context_new();
    scheme.register_on(web_context);
    view = GTK_WIDGET(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context, "user-content-manager", content, nullptr));
  } else {
    view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
  }
  g_object_unref(content);
  g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView* v, WebKitLoadEvent e, gpointer) {
                     static bool ran = false;
                     if (e != WEBKIT_LOAD_FINISHED || ran) return;
                     ran = true;
                     run_probe(v, probe);
                   }),
                   nullptr);
  gtk_container_add(GTK_CONTAINER(window), view);
  if (app_page) webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), nestkeep::host::kStartUrl);
  else webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<!doctype html><html><body></body></html>", "about:blank");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
