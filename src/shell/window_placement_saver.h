#pragma once
// Keeps the saved placement up to date: the window's event handler sends a
// fresh WindowGeometry through an unbounded channel on every move, resize or
// scale change, and the "window-settings" thread writes the latest one once
// the window has been still for 500 ms, and once more at exit.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

#include "shell/window_geometry.h"

namespace nestkeep::shell {

inline constexpr std::chrono::milliseconds kGeometryQuietPeriod{500};

namespace detail {
struct GeometryChannelState;
}

// Sending end: copyable, never blocks; fails only once the receiver is gone.
class GeometrySender {
 public:
  GeometrySender() = default;
  GeometrySender(const GeometrySender& other);
  GeometrySender& operator=(const GeometrySender& other);
  GeometrySender(GeometrySender&& other) noexcept = default;
  GeometrySender& operator=(GeometrySender&& other) noexcept;
  ~GeometrySender();

  bool send(const WindowGeometry& geometry) const;
  // Queues the end marker behind every record sent before it.
  bool send_end() const;

 private:
  friend std::pair<GeometrySender, class GeometryReceiver> make_geometry_channel();
  explicit GeometrySender(std::shared_ptr<detail::GeometryChannelState> state);
  void release();
  std::shared_ptr<detail::GeometryChannelState> state_;
};

// What one wait on the channel gave.
struct GeometryEnd {};       // the end marker, or every sender is gone
struct GeometryTimeout {};   // nothing arrived within the wait
using GeometryMessage = std::variant<WindowGeometry, GeometryEnd, GeometryTimeout>;

// Receiving end: one owner; sends fail once it is destroyed.
class GeometryReceiver {
 public:
  GeometryReceiver(GeometryReceiver&& other) noexcept = default;
  GeometryReceiver& operator=(GeometryReceiver&& other) noexcept = default;
  GeometryReceiver(const GeometryReceiver&) = delete;
  GeometryReceiver& operator=(const GeometryReceiver&) = delete;
  ~GeometryReceiver();

  GeometryMessage receive_for(std::chrono::nanoseconds timeout);

 private:
  friend std::pair<GeometrySender, GeometryReceiver> make_geometry_channel();
  explicit GeometryReceiver(std::shared_ptr<detail::GeometryChannelState> state);
  std::shared_ptr<detail::GeometryChannelState> state_;
};

std::pair<GeometrySender, GeometryReceiver> make_geometry_channel();

using GeometrySaveFn = std::function<void(const WindowGeometry&)>;
using GeometryReceiveFn = std::function<GeometryMessage(std::chrono::nanoseconds)>;

// The saver's loop: keeps the latest record, saves it once a wait of `quiet`
// passes without a new one, and saves it once more when the channel ends.
void window_geometry_saver_loop(const GeometryReceiveFn& receive, std::chrono::nanoseconds quiet,
                                const GeometrySaveFn& save);

// Body of the "window-settings" thread: the loop with the 500 ms quiet period,
// saving through save_window_geometry and discarding its errors.
void window_geometry_saver(GeometryReceiver receiver, SettingsStore& store);

// The placement's managed state: the first sender of the channel and the
// saver thread (empty when it could not be started, or once joined).
struct PlacementPersistence {
  GeometrySender geometry_sender;
  std::mutex saver_mutex;
  std::optional<std::thread> saver_thread;
};

// Creates the channel and starts the saver thread on `receiver`'s side. The
// persistence keeps one sender; `handler_sender` receives a second one for the
// window's event handler. A thread that cannot be started leaves no saver, and
// every send then fails silently.
std::unique_ptr<PlacementPersistence> start_placement_persistence(
    GeometrySender& handler_sender, std::function<void(GeometryReceiver)> saver_body);

// Sends the end marker and waits for the saver's last save. A second call
// finds nothing to join and returns.
void join_window_geometry_saver(PlacementPersistence& persistence);

}  // namespace nestkeep::shell
