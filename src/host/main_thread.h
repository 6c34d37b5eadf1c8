#pragma once
// Moves work onto the GTK main thread.
#include <functional>

namespace nestkeep::host {
void post_to_main(std::function<void()> fn);
}  // namespace nestkeep::host
