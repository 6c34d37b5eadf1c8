#pragma once
// Window placement hooks called by the setup and exit steps. The default
// implementation applies no saved placement; the placement module replaces it.
#include <gtk/gtk.h>

#include <memory>

namespace nestkeep::host {
struct PlacementState;
using PlacementHandle = std::shared_ptr<PlacementState>;
// Applies the saved placement to the hidden window and starts the saver.
PlacementHandle restore_window_placement(GtkWindow* window);
// Stops the saver (which saves the last geometry) and waits for it.
void join_window_geometry_saver(PlacementHandle& handle);
}  // namespace nestkeep::host
