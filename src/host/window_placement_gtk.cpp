// Window placement on GTK 3: monitors, work areas and scale from GDK, the
// saved placement applied to the hidden window, and the tracking that feeds
// the "window-settings" saver.
//
// Units: GDK works in application pixels (device pixels divided by the
// integer window scale). The placement logic works in physical pixels, so
// every GDK value is multiplied by the scale on the way in and divided on the
// way out. Positions are those of the window's frame (north-west gravity):
// the window manager puts the frame's top-left corner where it was asked to.
#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <pthread.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/window_hooks.h"
#include "shell/settings_store.h"
#include "shell/window_geometry.h"
#include "shell/window_placement.h"
#include "shell/window_placement_saver.h"

namespace nestkeep::host {

struct PlacementState {
  std::unique_ptr<shell::PlacementPersistence> persistence;
};

namespace {

using shell::FrameExtents;
using shell::MonitorGeometry;
using shell::WindowRect;

constexpr GdkWindowState kNotNormalStates = static_cast<GdkWindowState>(
    GDK_WINDOW_STATE_WITHDRAWN | GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_MAXIMIZED |
    GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_TILED | GDK_WINDOW_STATE_TOP_TILED |
    GDK_WINDOW_STATE_RIGHT_TILED | GDK_WINDOW_STATE_BOTTOM_TILED | GDK_WINDOW_STATE_LEFT_TILED);

bool positions_apply(GtkWindow* window) {
  // Only X11 lets an application place its own toplevel window.
  return GDK_IS_X11_DISPLAY(gtk_widget_get_display(GTK_WIDGET(window)));
}

int window_scale(GtkWindow* window) { return std::max(gtk_widget_get_scale_factor(GTK_WIDGET(window)), 1); }

MonitorGeometry monitor_geometry(GdkMonitor* monitor) {
  const double scale = std::max(gdk_monitor_get_scale_factor(monitor), 1);
  GdkRectangle area{};
  GdkRectangle work{};
  gdk_monitor_get_geometry(monitor, &area);
  gdk_monitor_get_workarea(monitor, &work);
  MonitorGeometry m;
  m.x = area.x * scale;
  m.y = area.y * scale;
  m.width = area.width * scale;
  m.height = area.height * scale;
  m.work_x = work.x * scale;
  m.work_y = work.y * scale;
  m.work_width = work.width * scale;
  m.work_height = work.height * scale;
  m.scale_factor = scale;
  const char* model = gdk_monitor_get_model(monitor);  // the output's name on X11 ("HDMI-1")
  m.name = model != nullptr && *model != '\0' && g_utf8_validate(model, -1, nullptr)
               ? std::string(model)
               : shell::monitor_position_name(static_cast<std::int32_t>(m.x), static_cast<std::int32_t>(m.y));
  return m;
}

// Every monitor in GDK's order, without those whose work area is empty.
std::vector<MonitorGeometry> list_monitors(GtkWindow* window) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  std::vector<MonitorGeometry> monitors;
  const int count = gdk_display_get_n_monitors(display);
  for (int i = 0; i < count; ++i) {
    if (GdkMonitor* monitor = gdk_display_get_monitor(display, i)) monitors.push_back(monitor_geometry(monitor));
  }
  return shell::usable_monitors(std::move(monitors));
}

// The frame rectangle and client size of a window that is on screen.
struct Measured {
  WindowRect rect;
  FrameExtents frame;
};

std::optional<Measured> measure_window(GtkWindow* window) {
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
  if (gdk_window == nullptr || !gtk_widget_get_mapped(GTK_WIDGET(window))) return std::nullopt;
  if (gdk_window_get_state(gdk_window) & GDK_WINDOW_STATE_WITHDRAWN) return std::nullopt;
  const double scale = std::max(gdk_window_get_scale_factor(gdk_window), 1);
  GdkRectangle frame{};
  gdk_window_get_frame_extents(gdk_window, &frame);
  const int client_width = gdk_window_get_width(gdk_window);
  const int client_height = gdk_window_get_height(gdk_window);
  if (frame.width < client_width || frame.height < client_height) return std::nullopt;
  Measured m;
  m.rect.left = frame.x * scale;
  m.rect.top = frame.y * scale;
  m.rect.right = (frame.x + frame.width) * scale;
  m.rect.bottom = (frame.y + frame.height) * scale;
  m.frame.width = static_cast<std::uint32_t>((frame.width - client_width) * scale);
  m.frame.height = static_cast<std::uint32_t>((frame.height - client_height) * scale);
  return m;
}

constexpr auto kFrameRequestTimeout = std::chrono::milliseconds(100);
constexpr long kMaxFrameEdge = 4096;

// The window manager's _NET_FRAME_EXTENTS (left, right, top, bottom) of the
// window, in device pixels, when it has set them.
std::optional<FrameExtents> read_net_frame_extents(GdkDisplay* display, GdkWindow* gdk_window) {
  Display* xdisplay = gdk_x11_display_get_xdisplay(display);
  const Window xwindow = gdk_x11_window_get_xid(gdk_window);
  const Atom property = gdk_x11_get_xatom_by_name_for_display(display, "_NET_FRAME_EXTENTS");
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  gdk_x11_display_error_trap_push(display);
  const int rc = XGetWindowProperty(xdisplay, xwindow, property, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                                    &after, &data);
  gdk_x11_display_error_trap_pop_ignored(display);
  std::optional<FrameExtents> extents;
  if (rc == Success && type == XA_CARDINAL && format == 32 && count == 4 && data != nullptr) {
    const auto* edges = reinterpret_cast<const long*>(data);  // format 32 arrives as longs
    bool sane = true;
    for (int i = 0; i < 4; ++i) sane = sane && edges[i] >= 0 && edges[i] <= kMaxFrameEdge;
    if (sane) {
      extents = FrameExtents{static_cast<std::uint32_t>(edges[0] + edges[1]),
                             static_cast<std::uint32_t>(edges[2] + edges[3])};
    }
  }
  if (data != nullptr) XFree(data);
  return extents;
}

// Asks the window manager which frame it will put around the window before it
// is first shown (_NET_REQUEST_FRAME_EXTENTS), and waits briefly for the
// answer. Nothing when the display is not X11 or the manager does not offer it.
std::optional<FrameExtents> request_frame_extents(GtkWindow* window) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
  if (!GDK_IS_X11_DISPLAY(display) || gdk_window == nullptr) return std::nullopt;
  if (auto known = read_net_frame_extents(display, gdk_window)) return known;
  GdkScreen* screen = gdk_window_get_screen(gdk_window);
  if (!gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS"))) {
    return std::nullopt;
  }
  Display* xdisplay = gdk_x11_display_get_xdisplay(display);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.send_event = True;
  event.xclient.display = xdisplay;
  event.xclient.window = gdk_x11_window_get_xid(gdk_window);
  event.xclient.message_type = gdk_x11_get_xatom_by_name_for_display(display, "_NET_REQUEST_FRAME_EXTENTS");
  event.xclient.format = 32;
  gdk_x11_display_error_trap_push(display);
  XSendEvent(xdisplay, gdk_x11_window_get_xid(gdk_screen_get_root_window(screen)), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(xdisplay);
  gdk_x11_display_error_trap_pop_ignored(display);
  const auto deadline = std::chrono::steady_clock::now() + kFrameRequestTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (auto answered = read_net_frame_extents(display, gdk_window)) return answered;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return std::nullopt;
}

// What the frame adds to the client size: measured once the window is on
// screen, asked of the window manager before that, and otherwise the usual
// 16 x 40 (scaled) stands in for it.
FrameExtents frame_extents_for_dpi(GtkWindow* window, double scale) {
  if (auto measured = measure_window(window)) return measured->frame;
  if (gtk_widget_get_window(GTK_WIDGET(window)) == nullptr) return {16, 40};
  if (auto announced = request_frame_extents(window)) return *announced;
  return shell::fallback_frame_extents(scale);
}

void set_minimum_size(GtkWindow* window, double physical_width, double physical_height) {
  const int scale = window_scale(window);
  GdkGeometry hints{};
  hints.min_width = std::max(static_cast<int>(std::floor(physical_width / scale)), 1);
  hints.min_height = std::max(static_cast<int>(std::floor(physical_height / scale)), 1);
  gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
}

// The state of the window-event handler; lives as long as the window.
struct Tracker {
  GtkWindow* window = nullptr;  // cleared when the window is destroyed
  shell::GeometrySender sender;
  std::mutex last_minimum_mutex;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> last_minimum_size;
  // The window's rectangle in its normal state, as last seen (GDK reports the
  // current rectangle only, so the normal one is remembered here).
  WindowRect normal;
  FrameExtents normal_frame;
  guint idle_id = 0;

  ~Tracker() {
    if (idle_id != 0) g_source_remove(idle_id);
  }
};

// Brings the minimum size up to date for the monitor the window is on now;
// sends it to the window only when it changed. The caller holds the lock.
void update_minimum_window_size(Tracker& t) {
  GtkWindow* window = t.window;
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
  if (gdk_window == nullptr) return;
  GdkMonitor* monitor = gdk_display_get_monitor_at_window(gtk_widget_get_display(GTK_WIDGET(window)), gdk_window);
  if (monitor == nullptr) return;
  const MonitorGeometry m = monitor_geometry(monitor);
  const double d = shell::effective_scale(m.scale_factor);
  const FrameExtents frame = frame_extents_for_dpi(window, d);
  const auto p = shell::compute_window_placement(std::nullopt, m, frame.width, frame.height);
  const std::pair<std::uint32_t, std::uint32_t> size{p.min_width, p.min_height};
  if (t.last_minimum_size == size) return;
  t.last_minimum_size = size;
  set_minimum_size(window, size.first, size.second);
}

// The record of the window's current placement, or nullopt when there is none
// (outside every monitor, or an invalid record).
std::optional<shell::WindowGeometry> capture_window_geometry(Tracker& t) {
  GtkWindow* window = t.window;
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
  const GdkWindowState state = gdk_window != nullptr ? gdk_window_get_state(gdk_window) : GdkWindowState{};
  if ((state & kNotNormalStates) == 0) {
    if (auto measured = measure_window(window)) {
      t.normal = measured->rect;
      t.normal_frame = measured->frame;
    }
  }
  // Minimized windows keep GDK's maximized flag when they will come back
  // maximized.
  const bool maximized = (state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  const auto monitors = list_monitors(window);
  if (monitors.empty()) return std::nullopt;
  return shell::geometry_from_window_rect(t.normal, t.normal_frame, maximized, monitors);
}

void on_main_window_event(Tracker& t) {
  if (t.window == nullptr) return;
  std::unique_lock lock(t.last_minimum_mutex, std::try_to_lock);
  if (lock.owns_lock()) {
    update_minimum_window_size(t);
    lock.unlock();
  }
  if (auto geometry = capture_window_geometry(t)) (void)t.sender.send(*geometry);
}

// Events are handled once GDK has taken in everything the window manager sent
// with them, so that a maximize is never mistaken for a resize of the normal
// window: a burst of moves gives one capture.
void schedule_capture(Tracker* t) {
  if (t->window == nullptr || t->idle_id != 0) return;
  t->idle_id = g_idle_add(
      [](gpointer data) -> gboolean {
        auto* tracker = static_cast<Tracker*>(data);
        tracker->idle_id = 0;
        on_main_window_event(*tracker);
        return G_SOURCE_REMOVE;
      },
      t);
}

void connect_tracker(GtkWindow* window, std::unique_ptr<Tracker> owned) {
  Tracker* t = owned.get();
  g_object_set_data_full(G_OBJECT(window), "nestkeep-placement-tracker", owned.release(),
                         [](gpointer data) { std::unique_ptr<Tracker> dropped(static_cast<Tracker*>(data)); });
  g_signal_connect(window, "configure-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
                     schedule_capture(static_cast<Tracker*>(data));
                     return FALSE;
                   }),
                   t);
  g_signal_connect(window, "window-state-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventWindowState*, gpointer data) -> gboolean {
                     schedule_capture(static_cast<Tracker*>(data));
                     return FALSE;
                   }),
                   t);
  g_signal_connect(window, "notify::scale-factor", G_CALLBACK(+[](GObject*, GParamSpec*, gpointer data) {
                     schedule_capture(static_cast<Tracker*>(data));
                   }),
                   t);
  g_signal_connect(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                     auto* tracker = static_cast<Tracker*>(data);
                     if (tracker->idle_id != 0) g_source_remove(std::exchange(tracker->idle_id, 0));
                     tracker->window = nullptr;
                   }),
                   t);
}

std::optional<std::string> primary_monitor_name(GtkWindow* window) {
  GdkMonitor* primary = gdk_display_get_primary_monitor(gtk_widget_get_display(GTK_WIDGET(window)));
  if (primary == nullptr) return std::nullopt;
  return monitor_geometry(primary).name;
}

}  // namespace

PlacementHandle restore_window_placement(GtkWindow* window) {
  auto handle = std::make_shared<PlacementState>();
  gtk_widget_realize(GTK_WIDGET(window));
  const int scale = window_scale(window);

  const auto saved = shell::load_window_geometry();
  const auto monitors = list_monitors(window);
  const auto chosen = shell::choose_monitor(saved, monitors, primary_monitor_name(window));

  auto tracker = std::make_unique<Tracker>();
  tracker->window = window;
  bool maximize = false;
  std::pair<std::uint32_t, std::uint32_t> placed_minimum{0, 0};
  if (chosen) {
    const double d = shell::effective_scale(chosen->scale_factor);
    const FrameExtents frame = frame_extents_for_dpi(window, d);
    const auto p = shell::compute_window_placement(saved, *chosen, frame.width, frame.height);
    set_minimum_size(window, p.min_width, p.min_height);
    placed_minimum = {p.min_width, p.min_height};
    if (positions_apply(window)) gtk_window_move(window, static_cast<int>(std::lround(double(p.x) / scale)),
                                                 static_cast<int>(std::lround(double(p.y) / scale)));
    gtk_window_resize(window, std::max(static_cast<int>(std::lround(double(p.width) / scale)), 1),
                      std::max(static_cast<int>(std::lround(double(p.height) / scale)), 1));
    maximize = p.maximized;
    // Until the window is on screen, its normal rectangle is the one just asked for.
    tracker->normal = {double(p.x), double(p.y), double(p.x) + p.width + frame.width,
                       double(p.y) + p.height + frame.height};
    tracker->normal_frame = frame;
  } else {
    set_minimum_size(window, shell::kMinimumLogicalWidth * scale, shell::kMinimumLogicalHeight * scale);
  }

  shell::SettingsStore& store = shell::settings_store();
  handle->persistence = shell::start_placement_persistence(
      tracker->sender, [&store](shell::GeometryReceiver receiver) {
        shell::window_geometry_saver(std::move(receiver), store);
      });
  if (handle->persistence->saver_thread) {
    pthread_setname_np(handle->persistence->saver_thread->native_handle(), "window-settings");
  }

  Tracker& t = *tracker;
  {
    std::lock_guard lock(t.last_minimum_mutex);
    if (chosen) {
      // The window is not on screen yet, so GDK would name the monitor at its
      // old position; the size just set is the one for where it will appear.
      t.last_minimum_size = std::pair{placed_minimum.first, placed_minimum.second};
    } else {
      update_minimum_window_size(t);
    }
  }
  connect_tracker(window, std::move(tracker));
  if (chosen) {
    const bool maximized_now = false;  // the window is not maximized yet
    if (auto geometry = shell::geometry_from_window_rect(t.normal, t.normal_frame, maximized_now, monitors)) {
      (void)t.sender.send(*geometry);
    }
  }

  if (maximize) {
    // Maximized before it is first mapped, the window appears maximized at
    // once, without showing its restored size first.
    gtk_window_maximize(window);
    gtk_widget_show(GTK_WIDGET(window));
  }
  return handle;
}

void join_window_geometry_saver(PlacementHandle& handle) {
  if (handle && handle->persistence) shell::join_window_geometry_saver(*handle->persistence);
}

}  // namespace nestkeep::host
