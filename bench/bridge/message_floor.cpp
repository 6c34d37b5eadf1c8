// Baseline for the bridge benchmark: the least a script message with a reply
// costs in WebKitGTK on this machine. A bare window (same size as the
// application's) shows an empty page whose `window.__NESTKEEP_BRIDGE__.invoke`
// posts the same four-part message as the application's page and gets a
// refusal back at once, answered inside the message handler: no key check, no
// command thread, no page of our own. The script file named by the first
// argument runs in the page once it has loaded (as the body of an async
// function, like the application's NESTKEEP_TEST_PAGE_PROBE), and its result
// is printed as "NESTKEEP_PROBE <json>".
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>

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

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <probe script>\n", argv[0]);
    return 2;
  }
  static const char* probe = argv[1];
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 720);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  WebKitUserScript* script = webkit_user_script_new(kBridge, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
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

  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
  g_object_unref(content);
  g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView* v, WebKitLoadEvent e, gpointer) {
                     static bool ran = false;
                     if (e != WEBKIT_LOAD_FINISHED || ran) return;
                     ran = true;
                     run_probe(v, probe);
                   }),
                   nullptr);
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<!doctype html><html><body></body></html>", "about:blank");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
