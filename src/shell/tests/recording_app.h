#pragma once
// An application handle for the shell tests: it keeps the exit code asked
// for and ignores events and window requests.
#include <atomic>
#include <string>

#include "bridge/app_handle.h"
#include "bridge/json.h"

namespace nestkeep::shell {

class RecordingApp : public bridge::AppHandle {
 public:
  void request_exit(int code) override { exit_code = code; }
  void emit_event(const std::string&, const Json&) override {}
  void present_main_window() override {}
  std::atomic<int> exit_code{-1};
};

}  // namespace nestkeep::shell
