#pragma once
// What a command body may ask of the running application, independent of the
// window toolkit. The desktop host and the bridge host each implement it.
#include <string>

#include "bridge/json.h"

namespace nestkeep::bridge {

class AppHandle {
 public:
  virtual ~AppHandle() = default;
  // Ends the event loop through the exit sequence with this exit code.
  virtual void request_exit(int code) = 0;
  // Emits an event to the page. Events are queued until the page listens.
  virtual void emit_event(const std::string& name, const Json& payload) = 0;
  // Restores, shows and focuses window "main" (no-op where there is none).
  virtual void present_main_window() = 0;
};

}  // namespace nestkeep::bridge
