#pragma once
// Window placement hooks called by the setup and exit steps: the saved
// placement is applied to the hidden window before it is shown, and the saver
// thread is joined (saving the last geometry) when the application exits.
#include <gtk/gtk.h>

#include <memory>

namespace nestkeep::host {
struct PlacementState;
using PlacementHandle = std::shared_ptr<PlacementState>;
// Applies the saved placement to the hidden window, starts the
// "window-settings" saver and tracks the window's moves and resizes.
PlacementHandle restore_window_placement(GtkWindow* window);
// Stops the saver (which saves the last geometry) and waits for it. Safe to
// call more than once.
void join_window_geometry_saver(PlacementHandle& handle);
}  // namespace nestkeep::host
