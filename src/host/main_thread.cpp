#include "host/main_thread.h"

#include <glib.h>

#include <memory>

namespace nestkeep::host {

void post_to_main(std::function<void()> fn) {
  // Ownership passes to the idle source, which frees it in the destroy notify.
  auto* heap = std::make_unique<std::function<void()>>(std::move(fn)).release();
  // Always queued, never run on the calling thread, even when that thread
  // could acquire the main context (as g_main_context_invoke would).
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      heap, [](gpointer data) { std::unique_ptr<std::function<void()>>(static_cast<std::function<void()>*>(data)); });
}

}  // namespace nestkeep::host
