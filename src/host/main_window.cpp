/*
 * Puts one WebKit view inside one GTK window and turns their signals into calls on MainWindow,
 * with `this` as the user data, so the object must outlive both widgets and any idle callback it
 * has queued. Events for the page go through one gate, `page_ready_`: a starting load or a dead
 * web process closes it, the page's ready report opens it and drains the queue. Close requests,
 * link clicks and reloads also depend on the flags kept here. All of it relies on running on the
 * GTK main thread.
 */
#include "host/main_window.h"

#include <cstdio>
#include <iostream>
#include <string_view>

#include "host/app_origin.h"
#include "platform/opener.h"

namespace nestkeep::host {
namespace {

constexpr const char* kCloseRequestedEvent = "nestkeep://close-requested";
// Told to a page reloaded because the previous page's web process ended.
constexpr const char* kPageRestartedEvent = "nestkeep://page-restarted";

// The words complete the log sentence written in on_web_process_terminated. A reason outside the
// listed cases falls out of the switch to the last return.
const char* termination_text(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
      return "it crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "it exceeded its memory limit";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return "it was ended";
  }
  return "unknown reason";
}

void set_default_icon(const config::GeneratedContext& ctx) {
  const auto& icon = *ctx.default_window_icon;
  // The pixbuf wraps the icon's bytes without copying them, and no destroy function is given, so
  // the array behind `ctx` must live as long as GTK uses the icon. Pixels are RGBA with 8 bits a
  // channel, hence four bytes each and rows of kIconSize * 4 bytes without padding.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(icon.data(), GDK_COLORSPACE_RGB, TRUE, 8, config::kIconSize,
                                               config::kIconSize, config::kIconSize * 4, nullptr, nullptr);
  gtk_window_set_default_icon(pixbuf);
  // GTK holds its own reference to the default icon, so the one made here is dropped.
  g_object_unref(pixbuf);
}

// Test seam: each event handed to the page's script is appended to the file
// NESTKEEP_TEST_EVENT_LOG names, as one JSON line.
void log_event_for_tests(const std::string& name, const std::string& payload_json) {
  const char* log = g_getenv("NESTKEEP_TEST_EVENT_LOG");
  if (log == nullptr || *log == '\0') return;
  // Parsing runs with exceptions off: a malformed payload gives a discarded value instead of
  // throwing out of deliver().
  Json record = {{"event", name}, {"payload", Json::parse(payload_json, nullptr, false)}};
  if (std::FILE* file = std::fopen(log, "a")) {
    std::fputs((record.dump() + "\n").c_str(), file);
    std::fclose(file);
  }
}

}  // namespace

// Signals are connected before the load starts, so the handlers see the very first load too. Only
// the view is shown here; the window itself stays hidden until present() shows it.
void MainWindow::build(WebKitWebContext* context, WebKitUserContentManager* content) {
  set_default_icon(ctx_);
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), ctx_.config.product_name.c_str());
  gtk_window_set_role(GTK_WINDOW(window_), "main");
  gtk_window_set_default_size(GTK_WINDOW(window_), 1280, 720);
  g_signal_connect(window_, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                     return static_cast<MainWindow*>(self)->on_close_request();
                   }),
                   this);
  // `window_` is cleared before the callback runs, so code called from there that uses window() or
  // present() finds nullptr and not a widget being destroyed.
  g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                     auto* main = static_cast<MainWindow*>(self);
                     main->window_ = nullptr;
                     main->on_destroyed_();
                   }),
                   this);

  // Both properties can be set only at construction, which is why the view is made with
  // g_object_new and not configured afterwards.
  web_view_ = GTK_WIDGET(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(web_view_));
  // The variable's presence is what counts: even an empty value turns the developer tools on.
  webkit_settings_set_enable_developer_extras(settings, g_getenv("NESTKEEP_DEVTOOLS") != nullptr);
  webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
  g_signal_connect(web_view_, "decide-policy", G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* d,
                                                               WebKitPolicyDecisionType t, gpointer self) -> gboolean {
                     return static_cast<MainWindow*>(self)->decide_policy(d, t);
                   }),
                   this);
  g_signal_connect(web_view_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer self) {
                     auto* main = static_cast<MainWindow*>(self);
                     // A new load replaces the document, and its script has not reported ready
                     // yet. Events emitted from here on are queued until page_ready() is called
                     // again.
                     if (e == WEBKIT_LOAD_STARTED) main->page_ready_ = false;
                     if (e == WEBKIT_LOAD_FINISHED) main->run_test_probe();
                   }),
                   this);
  g_signal_connect(web_view_, "web-process-terminated",
                   G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self) {
                     static_cast<MainWindow*>(self)->on_web_process_terminated(reason);
                   }),
                   this);
  watch_tooltips();
  gtk_container_add(GTK_CONTAINER(window_), web_view_);
  gtk_widget_show(web_view_);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(web_view_), kStartUrl);
}

// Feeds the gate from the view's input signals. These handlers return FALSE, so the view still
// receives each press, key and motion.
void MainWindow::watch_tooltips() {
  g_signal_connect(web_view_, "button-press-event", G_CALLBACK(+[](GtkWidget*, GdkEventButton* e, gpointer self) {
                     auto* main = static_cast<MainWindow*>(self);
                     main->tooltip_gate_.press(e->x, e->y);
                     return FALSE;
                   }),
                   this);
  g_signal_connect(web_view_, "key-press-event", G_CALLBACK(+[](GtkWidget*, GdkEventKey*, gpointer self) {
                     auto* main = static_cast<MainWindow*>(self);
                     // A key event carries no pointer position, so the last one seen by the motion
                     // handler stands in as the point from which movement is measured.
                     main->tooltip_gate_.press(main->pointer_x_, main->pointer_y_);
                     return FALSE;
                   }),
                   this);
  g_signal_connect(web_view_, "motion-notify-event", G_CALLBACK(+[](GtkWidget*, GdkEventMotion* e, gpointer self) {
                     auto* main = static_cast<MainWindow*>(self);
                     main->pointer_x_ = e->x;
                     main->pointer_y_ = e->y;
                     main->tooltip_gate_.motion(e->x, e->y);
                     return FALSE;
                   }),
                   this);
  g_signal_connect(web_view_, "leave-notify-event", G_CALLBACK(+[](GtkWidget*, GdkEventCrossing*, gpointer self) {
                     static_cast<MainWindow*>(self)->tooltip_gate_.leave();
                     return FALSE;
                   }),
                   this);
  g_signal_connect(web_view_, "query-tooltip",
                   G_CALLBACK(+[](GtkWidget* widget, gint, gint, gboolean keyboard, GtkTooltip*, gpointer self) {
                     // Tooltips asked for from the keyboard pass whatever the gate says. For the
                     // pointer, stopping the emission is what suppresses the tooltip: returning
                     // FALSE alone would let WebKit's own handler run next and show it.
                     if (keyboard || static_cast<MainWindow*>(self)->tooltip_gate_.allows_tooltip()) return FALSE;
                     g_signal_stop_emission_by_name(widget, "query-tooltip");  // no tooltip this time
                     return FALSE;
                   }),
                   this);
}

void MainWindow::emit(const std::string& name, const std::string& payload_json) {
  if (page_ready_ && web_view_ != nullptr) deliver(name, payload_json);
  else pending_events_.emplace_back(name, payload_json);
}

void MainWindow::page_ready() {
  page_ready_ = true;
  while (!pending_events_.empty()) {
    // The binding copies the pair, so both strings stay valid after pop_front() destroys the
    // queue's entry.
    auto [event, payload] = pending_events_.front();
    pending_events_.pop_front();
    deliver(event, payload);
  }
}

void MainWindow::present() {
  if (window_ == nullptr) return;
  gtk_window_deiconify(GTK_WINDOW(window_));
  gtk_widget_show(window_);
  gtk_window_present(GTK_WINDOW(window_));
}

// Name and payload travel as arguments of the script function, not as pieces of its source, so
// quotes or line breaks in them need no escaping. The payload arrives in the page as a string of
// JSON text. A page without the receiving function ignores the event, and no callback reports the
// outcome.
void MainWindow::deliver(const std::string& name, const std::string& payload_json) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&builder, "{sv}", "event", g_variant_new_string(name.c_str()));
  g_variant_builder_add(&builder, "{sv}", "payload", g_variant_new_string(payload_json.c_str()));
  webkit_web_view_call_async_javascript_function(
      WEBKIT_WEB_VIEW(web_view_), "window.__nestkeepDeliver && window.__nestkeepDeliver(event, payload);", -1,
      g_variant_builder_end(&builder), nullptr, nullptr, nullptr, nullptr, nullptr);
  log_event_for_tests(name, payload_json);
}

// The page is gone with its process: nothing it asked for holds any more.
// The close button closes the window until the new page asks to hold it, the
// reloaded page is told first of all what happened, and the test probe runs
// in it too.
void MainWindow::on_web_process_terminated(WebKitWebProcessTerminationReason reason) {
  page_ready_ = false;
  close_interception_ = false;
  probe_ran_ = false;
  // The flags above are already reset, so an event emitted by this callback is queued and not sent
  // to the dead page. Without a callback the default applies: reload, with the payload "null".
  const PageLost lost = on_page_lost_ ? on_page_lost_(reason) : PageLost{};
  std::cerr << "Nestkeep: the window's web process ended (" << termination_text(reason) << "); "
            << (lost.reload ? "the page is reloaded" : "it ended too often soon after a restart: the page is not reloaded")
            << std::endl;
  // Placed at the front, ahead of events already waiting: a queue of A, B becomes restarted, A, B.
  // It is queued even when no reload follows.
  pending_events_.emplace_front(kPageRestartedEvent, lost.event_payload);
  if (!lost.reload || quitting_ || web_view_ == nullptr) return;
  // The reload waits for the main loop, after the signal handler has returned. Quitting may begin
  // in between, so the conditions are checked again when the callback runs.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer self) -> gboolean {
        auto* main = static_cast<MainWindow*>(self);
        if (main->web_view_ != nullptr && !main->quitting_) {
          webkit_web_view_load_uri(WEBKIT_WEB_VIEW(main->web_view_), kStartUrl);
        }
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
}

// TRUE stops GTK from destroying the window, FALSE lets it go ahead. Interception counts only
// while the page is ready: during a reload no script could answer, and a held request would leave
// the user with a window that does not close.
gboolean MainWindow::on_close_request() {
  if (close_interception_ && page_ready_ && !quitting_) {
    deliver(kCloseRequestedEvent, "null");
    return TRUE;  // the page decides, and quits through quit_app
  }
  return FALSE;
}

gboolean MainWindow::decide_policy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
  // Other decisions, such as those on responses, keep WebKit's default handling. The cast below is
  // valid only for the two types let through.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = webkit_uri_request_get_uri(request);
  std::string_view u = uri ? uri : "";
  // Only these schemes are handed to the desktop. A clicked link with another outside scheme, say
  // ftp:, is still cancelled below, but nothing opens. The same holds for a new window requested
  // without a user gesture.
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

// Test seam: NESTKEEP_TEST_PAGE_PROBE names a script file that is run once in
// the page after it loads; its (awaited) result is printed on stdout as one
// line "NESTKEEP_PROBE <json>". Unset in the application.
void MainWindow::run_test_probe() {
  const char* path = g_getenv("NESTKEEP_TEST_PAGE_PROBE");
  if (path == nullptr || probe_ran_) return;
  // Set before the file is read, so an unreadable script is not tried again on later loads. Only
  // the end of the web process clears it.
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
          // A result with no JSON form, such as undefined, is printed as null.
          text = json ? json : "null";
          g_free(json);
          g_object_unref(value);
        } else {
          // A failure is printed as a JSON string on the same kind of line, so whoever reads
          // stdout gets an answer either way; dump() escapes line breaks in the message.
          text = Json(std::string("probe failed: ") + (error ? error->message : "unknown")).dump();
          if (error) g_error_free(error);
        }
        std::cout << "NESTKEEP_PROBE " << text << std::endl;
      },
      nullptr);
  g_free(source);
}

}  // namespace nestkeep::host
