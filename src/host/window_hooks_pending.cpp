// Placeholder until window placement lands: the window opens at its default size.
#include "host/window_hooks.h"

namespace nestkeep::host {
struct PlacementState {};
PlacementHandle restore_window_placement(GtkWindow*) { return std::make_shared<PlacementState>(); }
void join_window_geometry_saver(PlacementHandle&) {}
}  // namespace nestkeep::host
