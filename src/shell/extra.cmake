# The window placement's GTK side (src/host/window_placement_gtk.cpp) asks the
# X11 window manager for the frame it will put around the hidden main window,
# which needs Xlib itself (GDK offers no way to send that request).
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(nk_host PUBLIC PkgConfig::X11)
