// Process entry: everything happens in the host's run.
#include "host/desktop_app.h"
#include "platform/loopback_listener.h"

int main(int argc, char** argv) {
  // Before any thread or connection: the loopback endpoints size their bounds from this limit.
  (void)nestkeep::platform::raise_open_descriptor_limit();
  return nestkeep::host::run(argc, argv);
}
