#pragma once
// The desktop application on GTK 3 + WebKitGTK: start-up, window "main", the
// asset scheme, the command bridge transport, events and the exit sequence.
namespace nestkeep::host {
// The process entry's only call. Returns 0 after a successful hand-off;
// otherwise ends the process from inside the event loop.
int run(int argc, char** argv);
}  // namespace nestkeep::host
