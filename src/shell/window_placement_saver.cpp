/*
 * Carries geometry records from the window's event handler to a saver thread and writes the latest
 * one when changes pause. The two channel ends share one GeometryChannelState, whose sender count
 * and receiver flag tell each side when the other has gone. start_placement_persistence builds the
 * channel and the thread, and window_geometry_saver_loop decides when to save.
 * join_window_geometry_saver has to run before the PlacementPersistence is destroyed, since
 * destroying a joinable std::thread ends the process.
 */
#include "shell/window_placement_saver.h"

#include <system_error>

namespace nestkeep::shell {

namespace detail {

// The mutex guards the queue, the sender count and the receiver flag; both ends keep the state
// alive through a shared_ptr.
struct GeometryChannelState {
  std::mutex mutex;
  std::condition_variable ready;
  // A record, or nullopt for the end marker.
  std::deque<std::optional<WindowGeometry>> queue;
  std::size_t senders = 0;
  bool receiver_alive = true;

  bool push(std::optional<WindowGeometry> message) {
    {
      std::lock_guard lock(mutex);
      if (!receiver_alive) return false;
      queue.push_back(std::move(message));
    }
    // Notifying after the unlock lets the woken receiver take the mutex at once.
    ready.notify_one();
    return true;
  }
};

}  // namespace detail

// Each sender with a state counts once; copying an empty sender counts nothing.
GeometrySender::GeometrySender(std::shared_ptr<detail::GeometryChannelState> state) : state_(std::move(state)) {
  if (state_) {
    std::lock_guard lock(state_->mutex);
    ++state_->senders;
  }
}

GeometrySender::GeometrySender(const GeometrySender& other) : GeometrySender(other.state_) {}

GeometrySender& GeometrySender::operator=(const GeometrySender& other) {
  if (this != &other) {
    // The copy is counted before the old state is released, so assigning between two senders of
    // one channel cannot bring its count to zero on the way.
    GeometrySender copy(other);
    *this = std::move(copy);
  }
  return *this;
}

GeometrySender& GeometrySender::operator=(GeometrySender&& other) noexcept {
  if (this != &other) {
    release();
    // The moved-from sender is left without a state, so the count passes over unchanged.
    state_ = std::move(other.state_);
  }
  return *this;
}

GeometrySender::~GeometrySender() { release(); }

void GeometrySender::release() {
  if (!state_) return;
  bool last = false;
  {
    std::lock_guard lock(state_->mutex);
    last = --state_->senders == 0;
  }
  // A receiver may be waiting with an empty queue and must wake to see that no sender is left. The
  // state is reset only afterwards, which keeps the condition variable alive for this call.
  if (last) state_->ready.notify_all();
  state_.reset();
}

bool GeometrySender::send(const WindowGeometry& geometry) const { return state_ && state_->push(geometry); }

bool GeometrySender::send_end() const { return state_ && state_->push(std::nullopt); }

GeometryReceiver::GeometryReceiver(std::shared_ptr<detail::GeometryChannelState> state) : state_(std::move(state)) {}

GeometryReceiver::~GeometryReceiver() {
  // A moved-from receiver has no state and must not close the channel its successor now owns.
  if (!state_) return;
  std::lock_guard lock(state_->mutex);
  state_->receiver_alive = false;
  state_->queue.clear();
}

GeometryMessage GeometryReceiver::receive_for(std::chrono::nanoseconds timeout) {
  std::unique_lock lock(state_->mutex);
  state_->ready.wait_for(lock, timeout, [&] { return !state_->queue.empty() || state_->senders == 0; });
  // The queue is looked at before the sender count, so records left by departed senders are still
  // delivered before the end is reported.
  if (!state_->queue.empty()) {
    auto message = std::move(state_->queue.front());
    state_->queue.pop_front();
    if (message) return std::move(*message);
    return GeometryEnd{};
  }
  if (state_->senders == 0) return GeometryEnd{};
  return GeometryTimeout{};
}

std::pair<GeometrySender, GeometryReceiver> make_geometry_channel() {
  auto state = std::make_shared<detail::GeometryChannelState>();
  return {GeometrySender(state), GeometryReceiver(state)};
}

void window_geometry_saver_loop(const GeometryReceiveFn& receive, std::chrono::nanoseconds quiet,
                                const GeometrySaveFn& save) {
  std::optional<WindowGeometry> pending;
  // Without this flag every further quiet wait would write the same record again. For A, B,
  // timeout, timeout, end, B is saved at the first timeout and once more at the end.
  bool fresh = false;  // the previous wait ended with a record
  for (;;) {
    GeometryMessage message = receive(quiet);
    if (auto* record = std::get_if<WindowGeometry>(&message)) {
      pending = std::move(*record);
      fresh = true;
      continue;
    }
    if (std::holds_alternative<GeometryEnd>(message)) break;
    if (fresh && pending) save(*pending);
    fresh = false;
  }
  if (pending) save(*pending);
}

void window_geometry_saver(GeometryReceiver receiver, SettingsStore& store) {
  // The store is captured by reference and must outlive the saver thread.
  window_geometry_saver_loop([&](std::chrono::nanoseconds wait) { return receiver.receive_for(wait); },
                             kGeometryQuietPeriod,
                             [&](const WindowGeometry& geometry) { (void)save_window_geometry(store, geometry); });
}

std::unique_ptr<PlacementPersistence> start_placement_persistence(
    GeometrySender& handler_sender, std::function<void(GeometryReceiver)> saver_body) {
  auto persistence = std::make_unique<PlacementPersistence>();
  auto [sender, receiver] = make_geometry_channel();
  persistence->geometry_sender = sender;
  handler_sender = std::move(sender);
  try {
    // The receiver is move-only, so the lambda goes straight into std::thread; a std::function
    // could not hold it.
    persistence->saver_thread.emplace([body = std::move(saver_body), r = std::move(receiver)]() mutable {
      try {
        body(std::move(r));
      } catch (...) {
        // A fault ends the saver; the exit step's join goes on.
      }
    });
  } catch (const std::system_error&) {
    // No saver for this run: the receiver went with the failed start, so
    // every send fails quietly.
  }
  return persistence;
}

// The end marker is needed because the handler's sender may still be alive, in which case the
// count alone would not end the loop.
void join_window_geometry_saver(PlacementPersistence& persistence) {
  (void)persistence.geometry_sender.send_end();
  std::optional<std::thread> thread;
  // The lock is held through the join, so a concurrent second caller returns only after the last
  // save.
  std::lock_guard lock(persistence.saver_mutex);
  thread.swap(persistence.saver_thread);
  if (thread && thread->joinable()) thread->join();
}

}  // namespace nestkeep::shell
