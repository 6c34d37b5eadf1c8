#pragma once
// The document dialogs of the desktop host: GTK's native file chooser.

namespace nestkeep::host {
// Makes platform::run_file_dialog show GTK's native chooser. Call once on the
// main thread after GTK is initialised; the dialogs then run on the main
// thread while the calling command's thread waits for the answer.
void install_gtk_file_dialogs();
}  // namespace nestkeep::host
