#pragma once
// Operations of the desktop host itself (names with a colon, such as
// "app:version" or "window:set_title"), answered from a table after the
// capability check. Each answer is the transport's reply text: "o" and the
// JSON result, or "e" and the JSON error.
#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "config/generated_context.h"

namespace nestkeep::host {

// What the operations act on.
struct FrameworkTarget {
  const config::GeneratedContext& ctx;
  GtkWidget* window;  // nullptr once the window is gone
  std::function<void()> restart;
};

std::string run_framework_operation(const std::string& op, const std::string& args_json, bool local,
                                    const FrameworkTarget& target);

}  // namespace nestkeep::host
