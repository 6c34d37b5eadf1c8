#include "host/desktop_app.h"

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <sodium.h>

#include <array>
#include <atomic>
#include <cstring>
#include <cstdio>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "config/asset_protocol.h"
#include "config/generated_context.h"
#include "host/file_dialogs_gtk.h"
#include "host/main_thread.h"
#include "host/window_hooks.h"
#include "local_ai/ai_state.h"
#include "platform/opener.h"
#include "platform/secure_random.h"
#include "platform/thread_stack.h"
#include "shell/app_state.h"
#include "shell/dispatcher.h"
#include "shell/page_shim.h"
#include "shell/single_instance.h"
#include "shell/worker_pool.h"

namespace nestkeep::host {
namespace {

constexpr const char* kScheme = "nestkeep";
constexpr const char* kOrigin = "nestkeep://app";
constexpr const char* kStartUrl = "nestkeep://app/index.html";
constexpr const char* kCloseRequestedEvent = "nestkeep://close-requested";

template <class T>
struct GObjectDeleter {
  void operator()(T* p) const {
    if (p) g_object_unref(p);
  }
};
template <class T>
using GRef = std::unique_ptr<T, GObjectDeleter<T>>;

bool is_app_uri(const char* uri) {
  if (uri == nullptr) return false;
  std::string_view u(uri);
  std::string_view origin(kOrigin);
  return u.substr(0, origin.size()) == origin && (u.size() == origin.size() || u[origin.size()] == '/');
}

class DesktopApp final : public bridge::AppHandle {
 public:
  DesktopApp(config::GeneratedContext& ctx, shell::AppState& state)
      : ctx_(ctx), state_(state), key_(platform::secure_random_hex(32)), assets_pool_(4) {}

  void request_exit(int code) override {
    post_to_main([this, code] { quit(code); });
  }

  void emit_event(const std::string& name, const Json& payload) override {
    std::string text = payload.dump(-1, ' ', false, Json::error_handler_t::replace);
    post_to_main([this, name, text] {
      if (page_ready_ && web_view_ != nullptr) deliver(name, text);
      else pending_events_.emplace_back(name, text);
    });
  }

  void present_main_window() override {
    post_to_main([this] {
      if (window_ == nullptr) return;
      gtk_window_deiconify(GTK_WINDOW(window_));
      gtk_widget_show(window_);
      gtk_window_present(GTK_WINDOW(window_));
    });
  }

  int exit_code() const { return exit_code_; }
  bool restart_requested() const { return restart_; }

  void attach_dispatcher(shell::Dispatcher* d) { dispatcher_ = d; }

  // Setup step: listener, window, placement, show.
  bool setup() {
    shell::start_single_instance_listener(*this);  // a taken port leaves this instance without a listener
    build_web_context();
    build_window();
    placement_ = restore_window_placement(GTK_WINDOW(window_));
    gtk_widget_show(window_);
    return true;
  }

  void quit(int code) {
    if (quitting_) return;
    quitting_ = true;
    exit_code_ = code;
    gtk_main_quit();
  }

  // The exit step: saver first, then the local AI, each once.
  void on_exit() {
    join_window_geometry_saver(placement_);
    local_ai::stop_all_engines_on_exit(*state_.ai);
  }

 private:
  void deliver(const std::string& name, const std::string& payload_json) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&builder, "{sv}", "event", g_variant_new_string(name.c_str()));
    g_variant_builder_add(&builder, "{sv}", "payload", g_variant_new_string(payload_json.c_str()));
    webkit_web_view_call_async_javascript_function(
        WEBKIT_WEB_VIEW(web_view_), "window.__nestkeepDeliver && window.__nestkeepDeliver(event, payload);", -1,
        g_variant_builder_end(&builder), nullptr, nullptr, nullptr, nullptr, nullptr);
    if (const char* log = g_getenv("NESTKEEP_TEST_EVENT_LOG"); log != nullptr && *log != '\0') {
      // Test seam: each event handed to the page's script is appended to that file as one JSON line.
      Json record = {{"event", name}, {"payload", Json::parse(payload_json, nullptr, false)}};
      if (std::FILE* file = std::fopen(log, "a")) {
        std::fputs((record.dump() + "\n").c_str(), file);
        std::fclose(file);
      }
    }
  }

  void build_web_context() {
    web_context_ = webkit_web_context_new();
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_);
    webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
    webkit_web_context_register_uri_scheme(
        web_context_, kScheme,
        [](WebKitURISchemeRequest* request, gpointer self) { static_cast<DesktopApp*>(self)->serve(request); }, this,
        nullptr);
  }

  void serve(WebKitURISchemeRequest* request) {
    std::string uri = webkit_uri_scheme_request_get_uri(request);
    g_object_ref(request);
    assets_pool_.post([this, uri, request] {
      auto answer = config::serve_asset(ctx_.assets, uri, kOrigin);
      auto shared = std::make_shared<decltype(answer)>(std::move(answer));
      post_to_main([request, shared] {
        GRef<WebKitURISchemeRequest> req(request);
        if (!*shared) {
          GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, shared->error().c_str());
          webkit_uri_scheme_request_finish_error(req.get(), error);
          g_error_free(error);
          return;
        }
        auto& body = (*shared)->body;
        GBytes* bytes = g_bytes_new(body.data(), body.size());
        GRef<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
        g_bytes_unref(bytes);
        GRef<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), body.size()));
        webkit_uri_scheme_response_set_content_type(response.get(), (*shared)->content_type.c_str());
        SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        soup_message_headers_append(headers, "Access-Control-Allow-Origin", kOrigin);
        webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
        webkit_uri_scheme_request_finish_with_response(req.get(), response.get());
      });
    });
  }

  void build_window() {
    const auto& icon = *ctx_.default_window_icon;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(icon.data(), GDK_COLORSPACE_RGB, TRUE, 8, config::kIconSize,
                                                 config::kIconSize, config::kIconSize * 4, nullptr, nullptr);
    gtk_window_set_default_icon(pixbuf);
    g_object_unref(pixbuf);

    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window_), ctx_.config.product_name.c_str());
    gtk_window_set_role(GTK_WINDOW(window_), "main");
    gtk_window_set_default_size(GTK_WINDOW(window_), 1280, 720);
    g_signal_connect(window_, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                       return static_cast<DesktopApp*>(self)->on_close_request();
                     }),
                     this);
    g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                       static_cast<DesktopApp*>(self)->window_ = nullptr;
                       static_cast<DesktopApp*>(self)->quit(0);  // the last window went away
                     }),
                     this);

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    const char* allow[] = {"nestkeep://app/*", nullptr};
    WebKitUserScript* script = webkit_user_script_new(
        shell::webkit_page_shim(key_).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "nestkeep", nullptr);
    g_signal_connect(content, "script-message-with-reply-received::nestkeep",
                     G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                    gpointer self) -> gboolean {
                       static_cast<DesktopApp*>(self)->on_message(value, reply);
                       return TRUE;
                     }),
                     this);

    web_view_ = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_, "user-content-manager",
                                        content, nullptr));
    g_object_unref(content);
    WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(web_view_));
    webkit_settings_set_enable_developer_extras(settings, g_getenv("NESTKEEP_DEVTOOLS") != nullptr);
    webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
    g_signal_connect(web_view_, "decide-policy", G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* d,
                                                                 WebKitPolicyDecisionType t, gpointer self) -> gboolean {
                       return static_cast<DesktopApp*>(self)->decide_policy(d, t);
                     }),
                     this);
    g_signal_connect(web_view_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer self) {
                       auto* app = static_cast<DesktopApp*>(self);
                       if (e == WEBKIT_LOAD_STARTED) app->page_ready_ = false;
                       if (e == WEBKIT_LOAD_FINISHED) app->run_test_probe();
                     }),
                     this);
    gtk_container_add(GTK_CONTAINER(window_), web_view_);
    gtk_widget_show(web_view_);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(web_view_), kStartUrl);
  }

  // Test seam: NESTKEEP_TEST_PAGE_PROBE names a script file that is run once in
  // the page after it loads; its (awaited) result is printed on stdout as one
  // line "NESTKEEP_PROBE <json>". Unset in the application.
  void run_test_probe() {
    const char* path = g_getenv("NESTKEEP_TEST_PAGE_PROBE");
    if (path == nullptr || probe_ran_) return;
    probe_ran_ = true;
    gchar* source = nullptr;
    if (!g_file_get_contents(path, &source, nullptr, nullptr)) return;
    webkit_web_view_call_async_javascript_function(
        WEBKIT_WEB_VIEW(web_view_), source, -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* object, GAsyncResult* result, gpointer) {
          GError* error = nullptr;
          JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(object), result, &error);
          std::string text;
          if (value != nullptr) {
            char* json = jsc_value_to_json(value, 0);
            text = json ? json : "null";
            g_free(json);
            g_object_unref(value);
          } else {
            text = Json(std::string("probe failed: ") + (error ? error->message : "unknown")).dump();
            if (error) g_error_free(error);
          }
          std::cout << "NESTKEEP_PROBE " << text << std::endl;
        },
        nullptr);
    g_free(source);
  }

  gboolean on_close_request() {
    if (close_interception_ && page_ready_ && !quitting_) {
      deliver(kCloseRequestedEvent, "null");
      return TRUE;  // the page decides, and quits through quit_app
    }
    return FALSE;
  }

  gboolean decide_policy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      return FALSE;
    }
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = webkit_uri_request_get_uri(request);
    std::string_view u = uri ? uri : "";
    auto external = [&] {
      return u.starts_with("http://") || u.starts_with("https://") || u.starts_with("mailto:") || u.starts_with("tel:");
    };
    bool link_click = webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || (link_click && !is_app_uri(uri))) {
      // Links leave the application window: a new-window or outside link goes
      // to the desktop's default handler; the window never navigates away.
      if (external() && webkit_navigation_action_is_user_gesture(action)) {
        (void)platform::open_with_default_handler(std::string(u));
      }
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    if (u.starts_with("file:")) {  // a dropped file never replaces the page
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    return FALSE;
  }

  void reply_text(WebKitScriptMessageReply* reply, JSCContext* context, const std::string& text) {
    GRef<JSCValue> value(jsc_value_new_string(context, text.c_str()));
    webkit_script_message_reply_return_value(reply, value.get());
  }

  void on_message(JSCValue* value, WebKitScriptMessageReply* reply) {
    JSCContext* context = jsc_value_get_context(value);
    const char* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(web_view_));
    bool local = is_app_uri(uri);
    // The page posts [key, kind, name, argumentsJson]: four strings.
    std::array<std::string, 4> parts;
    bool well_formed = jsc_value_is_array(value);
    for (unsigned i = 0; well_formed && i < parts.size(); ++i) {
      GRef<JSCValue> item(jsc_value_object_get_property_at_index(value, i));
      if (!item || !jsc_value_is_string(item.get())) {
        well_formed = false;
        break;
      }
      char* raw = jsc_value_to_string(item.get());
      parts[i] = raw;
      // The text may hold a password: wipe it before it goes back to the allocator.
      sodium_memzero(raw, std::strlen(raw));
      g_free(raw);
    }
    if (!local || !well_formed || parts[0] != key_) {
      reply_text(reply, context, "e" + Json("Command bridge call refused").dump());
      return;
    }
    const std::string& kind = parts[1];
    std::string name = parts[2];
    if (kind == "ready") {
      page_ready_ = true;
      while (!pending_events_.empty()) {
        auto [event, payload] = pending_events_.front();
        pending_events_.pop_front();
        deliver(event, payload);
      }
      reply_text(reply, context, "onull");
      return;
    }
    if (kind == "close-interception") {
      close_interception_ = name == "1";
      reply_text(reply, context, "onull");
      return;
    }
    if (kind != "invoke") {
      reply_text(reply, context, "e" + Json("Command bridge call refused").dump());
      return;
    }
    if (name.find(':') != std::string::npos) {
      reply_text(reply, context, framework_operation(name, parts[3], local));
      return;
    }
    webkit_script_message_reply_ref(reply);
    g_object_ref(context);
    shell::CommandCall call;
    call.name = name;
    call.payload_json = std::move(parts[3]);
    call.reply = [this, reply, context](shell::CommandReply r) {
      auto text = std::make_shared<std::string>((r.ok ? "o" : "e") + r.json);
      post_to_main([this, reply, context, text] {
        reply_text(reply, context, *text);
        webkit_script_message_reply_unref(reply);
        g_object_unref(context);
      });
    };
    if (!dispatcher_->invoke(std::move(call))) {
      reply_text(reply, context, "e" + Json(shell::command_not_found_text(name)).dump());
      webkit_script_message_reply_unref(reply);
      g_object_unref(context);
    }
  }

  // Operations of the host itself, checked against the capability table.
  std::string framework_operation(const std::string& op, const std::string& args_json, bool local) {
    if (!ctx_.capabilities.is_known(op)) return "e" + Json(shell::command_not_found_text(op)).dump();
    if (ctx_.capabilities.check(op, "main", "main", local) == nullptr) {
      return "e" + Json(config::not_allowed_text(op)).dump();
    }
    auto ok = [](const Json& v) { return "o" + v.dump(); };
    if (op == "app:version") return ok(ctx_.config.version);
    if (op == "app:name") return ok(ctx_.config.product_name);
    if (op == "app:identifier") return ok(ctx_.config.identifier);
    if (op == "app:installer_kind") return ok(ctx_.config.installer_kind);
    if (op == "app:framework_version") {
      return ok(std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) + "." +
                std::to_string(webkit_get_micro_version()));
    }
    if (op == "app:supports_multiple_windows") return ok(false);
    if (op == "window:title") return ok(window_ ? gtk_window_get_title(GTK_WINDOW(window_)) : "");
    if (op == "window:set_title") {
      Json args = Json::parse(args_json, nullptr, false);
      if (!args.is_object() || !args.contains("value") || !args["value"].is_string()) {
        return "e" + Json("invalid args `value` for command `" + op + "`: expected a string").dump();
      }
      if (window_) gtk_window_set_title(GTK_WINDOW(window_), args["value"].get<std::string>().c_str());
      return ok(nullptr);
    }
    if (op == "window:is_maximized") return ok(window_ ? bool(gtk_window_is_maximized(GTK_WINDOW(window_))) : false);
    if (op == "window:is_visible") return ok(window_ ? bool(gtk_widget_get_visible(window_)) : false);
    if (op == "window:is_focused") return ok(window_ ? bool(gtk_window_is_active(GTK_WINDOW(window_))) : false);
    if (op == "process:restart") {
      restart_ = true;
      quit(0);
      return ok(nullptr);
    }
    return "e" + Json(op + " is not available on this platform").dump();
  }

  config::GeneratedContext& ctx_;
  shell::AppState& state_;
  std::string key_;
  shell::WorkerPool assets_pool_;  // asset requests are served off the GTK thread
  shell::Dispatcher* dispatcher_ = nullptr;
  WebKitWebContext* web_context_ = nullptr;
  GtkWidget* window_ = nullptr;
  GtkWidget* web_view_ = nullptr;
  PlacementHandle placement_;
  bool page_ready_ = false;
  bool probe_ran_ = false;
  bool close_interception_ = false;
  bool quitting_ = false;
  bool restart_ = false;
  int exit_code_ = 0;
  std::deque<std::pair<std::string, std::string>> pending_events_;
};

}  // namespace

int run(int argc, char** argv) {
  std::vector<std::string> command_line(argv, argv + argc);
  if (auto path = shell::startup_file_argument(command_line)) {
    if (shell::hand_off_to_running_instance(*path)) return 0;
  }

  shell::AppState state;  // sessions, MCP state, AI state, in this order
  state.command_line = command_line;

  std::optional<config::GeneratedContext> ctx;
  std::string failure;
  auto started = platform::run_on_thread_with_stack(8 * 1024 * 1024, [&] {
    try {
      ctx.emplace(config::generated_context(config::embedded_asset_table()));
    } catch (const std::exception& e) {
      failure = e.what();
    }
  });
  if (!started) {
    std::cerr << "unable to create thread with 8MiB stack: " << started.error() << std::endl;
    std::_Exit(101);
  }
  if (!ctx) {
    std::cerr << "Nestkeep: the generated configuration failed during its creation: " << failure << std::endl;
    std::_Exit(101);
  }

  if (!gtk_init_check(&argc, &argv)) {
    std::cerr << "error while building Nestkeep: no display available" << std::endl;
    std::_Exit(101);
  }
  install_gtk_file_dialogs();
  DesktopApp app(*ctx, state);
  shell::Dispatcher dispatcher(shell::command_context(state, app));
  app.attach_dispatcher(&dispatcher);
  // The setup step runs once the loop is ready, before any other event.
  g_idle_add_full(
      G_PRIORITY_HIGH,
      [](gpointer self) -> gboolean {
        if (!static_cast<DesktopApp*>(self)->setup()) std::_Exit(101);
        return G_SOURCE_REMOVE;
      },
      &app, nullptr);
  gtk_main();
  app.on_exit();
  std::fflush(nullptr);
  if (app.restart_requested()) {
    execv("/proc/self/exe", argv);
  }
  // Commands may still be running on other threads; the process ends here.
  std::_Exit(app.exit_code());
}

}  // namespace nestkeep::host
