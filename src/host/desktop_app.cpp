#include "host/desktop_app.h"

#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "config/generated_context.h"
#include "host/asset_scheme.h"
#include "host/bridge_transport.h"
#include "host/file_dialogs_gtk.h"
#include "host/framework_operations.h"
#include "host/main_thread.h"
#include "host/main_window.h"
#include "host/window_hooks.h"
#include "local_ai/ai_state.h"
#include "platform/data_dirs.h"
#include "platform/secure_random.h"
#include "platform/thread_stack.h"
#include "shell/app_state.h"
#include "shell/dispatcher.h"
#include "shell/interface_language.h"
#include "shell/page_restart.h"
#include "shell/settings_store.h"
#include "shell/single_instance.h"
#include "update/installer_launcher.h"

namespace nestkeep::host {
namespace {

// The secret the page presents on each call. Without a random source there is
// no secret to give, and the application does not start.
std::string bridge_token() {
  auto token = platform::secure_random_hex(32);
  if (!token) {
    std::cerr << "Nestkeep: no secret for the page's bridge: " << token.error().message << std::endl;
    std::_Exit(101);
  }
  return std::move(*token);
}

// The application in the desktop window: what a command may ask of it, the
// start (listener, window, placement) and the exit. The rooms it is built of
// are the asset scheme, the bridge transport, the framework operations and the
// main window.
class DesktopApp final : public bridge::AppHandle {
 public:
  DesktopApp(config::GeneratedContext& ctx, shell::AppState& state)
      : ctx_(ctx),
        state_(state),
        assets_(ctx.assets),
        transport_(bridge_token(),
                   BridgeRoutes{
                       .page_ready = [this] { window_.page_ready(); },
                       .close_interception = [this](bool on) { window_.set_close_interception(on); },
                       .framework_operation =
                           [this](const std::string& op, const std::string& args, bool local) {
                             FrameworkTarget target{ctx_, window_.window(), [this] {
                                                      restart_ = true;
                                                      quit(0);
                                                    }};
                             return run_framework_operation(op, args, local, target);
                           },
                   }),
        window_(
            ctx, [this] { quit(0); },  // the last window went away
            [this](WebKitWebProcessTerminationReason reason) { return page_lost(reason); }) {}

  void request_exit(int code) override {
    post_to_main([this, code] { quit(code); });
  }

  void emit_event(const std::string& name, const Json& payload) override {
    std::string text = payload.dump(-1, ' ', false, Json::error_handler_t::replace);
    post_to_main([this, name, text] { window_.emit(name, text); });
  }

  void present_main_window() override {
    post_to_main([this] { window_.present(); });
  }

  void set_interface_language(const std::string& bcp47_tag) override {
    post_to_main([this, bcp47_tag] { apply_interface_language(bcp47_tag); });
  }

  void note_open_document(const std::string& path) override { restart_record_.note_open_document(path); }

  std::optional<std::string> restarted_page_document() override { return restart_record_.document_after_restart(); }

  int exit_code() const { return exit_code_; }
  bool restart_requested() const { return restart_; }

  void attach_dispatcher(shell::Dispatcher* d) { transport_.attach_dispatcher(d); }

  // Setup step: listener, window, placement, show.
  bool setup() {
    shell::start_single_instance_listener(*this);  // a taken port leaves this instance without a listener
    web_context_ = new_web_context();
    // The engine's own texts (date and number fields) in the interface's
    // language from the first page on; the system's while none is stored.
    if (auto text = shell::read_settings_locked(shell::settings_store()); text && *text) {
      if (auto tag = shell::interface_language_from_settings(**text)) apply_interface_language(*tag);
    }
    assets_.register_on(web_context_);
    WebKitUserContentManager* content = transport_.new_content_manager();
    window_.build(web_context_, content);
    g_object_unref(content);
    transport_.set_web_view(window_.web_view());
    placement_ = restore_window_placement(GTK_WINDOW(window_.window()));
    gtk_widget_show(window_.window());
    return true;
  }

  void quit(int code) {
    if (quitting_) return;
    quitting_ = true;
    window_.set_quitting();
    exit_code_ = code;
    gtk_main_quit();
  }

  // The exit step: saver first, then the local AI, each once; then a
  // verified update installer waiting for the exit, if any.
  void on_exit() {
    join_window_geometry_saver(placement_);
    local_ai::stop_all_engines_on_exit(*state_.ai);
    update::run_pending_handoff();
  }

 private:
  // The web view keeps its data and cache in the application's own folder
  // (0700); when that folder cannot be made, it keeps nothing on disk.
  static WebKitWebContext* new_web_context() {
    const std::string base = platform::web_view_dir();
    const std::string data = base + "/Data";
    const std::string cache = base + "/Cache";
    WebKitWebsiteDataManager* manager = nullptr;
    auto made = platform::ensure_private_dir(data);
    if (made) made = platform::ensure_private_dir(cache);
    if (made) {
      // The engine makes its own subfolders with the process's default mode.
      platform::restrict_folder_tree_to_owner(base);
      manager = webkit_website_data_manager_new("base-data-directory", data.c_str(), "base-cache-directory",
                                                cache.c_str(), nullptr);
    } else {
      std::cerr << "Nestkeep: the web view's folder " << base << " cannot be created (" << made.error().message
                << "); the web view keeps nothing on disk" << std::endl;
      manager = webkit_website_data_manager_new_ephemeral();
    }
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
    return context;
  }

  void apply_interface_language(const std::string& bcp47_tag) {
    if (web_context_ == nullptr) return;
    const char* languages[] = {bcp47_tag.c_str(), nullptr};
    webkit_web_context_set_preferred_languages(web_context_, languages);
  }

  // The page's web process ended: the document it had open is opened again
  // by the reloaded page (unless it ended again soon after a restart), which
  // is told what happened; after too many quick restarts in a row the page
  // stays closed and the window's close button ends the application.
  MainWindow::PageLost page_lost(WebKitWebProcessTerminationReason reason) {
    const auto restart = restart_record_.page_ended(shell::PageRestartRecord::Clock::now());
    Json payload = {{"reason", reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "memory" : "crashed"},
                    {"reopened", !restart.reopened.empty()},
                    {"skipped", restart.skipped}};
    return {restart.reload, payload.dump(-1, ' ', false, Json::error_handler_t::replace)};
  }

  config::GeneratedContext& ctx_;
  shell::AppState& state_;
  AssetScheme assets_;
  BridgeTransport transport_;
  MainWindow window_;
  WebKitWebContext* web_context_ = nullptr;
  shell::PageRestartRecord restart_record_;
  PlacementHandle placement_;
  bool quitting_ = false;
  bool restart_ = false;
  int exit_code_ = 0;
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
    std::cerr << "unable to create thread with 8MiB stack: " << started.error().message << std::endl;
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
