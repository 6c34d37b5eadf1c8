#pragma once
// Window "main" and its web view: the window and its icon, the page's events
// (queued until the page reports ready, then handed over in order), the
// close request handed to the page while it intercepts it, links that leave
// the application to the desktop's browser, the page reloaded when its web
// process ends, and the test probe.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "config/generated_context.h"
#include "host/tooltip_gate.h"

namespace nestkeep::host {

class MainWindow {
 public:
  // `on_destroyed` runs when the window goes away (the last window: the
  // application ends). `on_page_lost` runs when the page's web process has
  // ended, before the page is reloaded; it answers whether to reload it and
  // the payload (JSON text) of the event that tells the reloaded page so.
  struct PageLost {
    bool reload = true;
    std::string event_payload = "null";
  };
  MainWindow(const config::GeneratedContext& ctx, std::function<void()> on_destroyed,
             std::function<PageLost(WebKitWebProcessTerminationReason)> on_page_lost)
      : ctx_(ctx), on_destroyed_(std::move(on_destroyed)), on_page_lost_(std::move(on_page_lost)) {}
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Builds the window and its web view on `context` with `content`, and
  // starts loading the application.
  void build(WebKitWebContext* context, WebKitUserContentManager* content);
  GtkWidget* window() const { return window_; }
  WebKitWebView* web_view() const { return web_view_ ? WEBKIT_WEB_VIEW(web_view_) : nullptr; }

  // Main thread only. Hands an event to the page, or queues it until the page is ready.
  void emit(const std::string& name, const std::string& payload_json);
  // The page's script reported ready: queued events go out in order.
  void page_ready();
  void set_close_interception(bool on) { close_interception_ = on; }
  // From now on a close request closes the window whatever the page asked.
  void set_quitting() { quitting_ = true; }
  void present();

 private:
  void deliver(const std::string& name, const std::string& payload_json);
  void on_web_process_terminated(WebKitWebProcessTerminationReason reason);
  gboolean on_close_request();
  gboolean decide_policy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
  void run_test_probe();
  void watch_tooltips();

  const config::GeneratedContext& ctx_;
  std::function<void()> on_destroyed_;
  std::function<PageLost(WebKitWebProcessTerminationReason)> on_page_lost_;
  GtkWidget* window_ = nullptr;
  GtkWidget* web_view_ = nullptr;
  bool page_ready_ = false;
  bool probe_ran_ = false;
  bool close_interception_ = false;
  bool quitting_ = false;
  std::deque<std::pair<std::string, std::string>> pending_events_;
  TooltipGate tooltip_gate_;
  double pointer_x_ = 0;
  double pointer_y_ = 0;
};

}  // namespace nestkeep::host
