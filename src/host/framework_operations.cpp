/*
 * Answers the page's framework calls, those whose name holds a colon, from the configuration, the
 * GTK window and the restart callback in the target. A call passes the capability checks first,
 * then its name is looked up in a table whose entry builds the reply. Success and failure both
 * come back as text told apart by the first letter. Nothing is kept between calls.
 */
#include "host/framework_operations.h"

#include <webkit2/webkit2.h>

#include <string_view>

#include "config/capabilities.h"
#include "shell/dispatcher.h"

namespace nestkeep::host {
namespace {

using Answer = std::string;

// The letter goes straight before the JSON text: false becomes "ofalse" and a null result "onull".
Answer ok(const Json& value) { return "o" + value.dump(); }
Answer error(const std::string& text) { return "e" + Json(text).dump(); }

GtkWindow* window_of(const FrameworkTarget& t) { return t.window ? GTK_WINDOW(t.window) : nullptr; }

Answer framework_version(const FrameworkTarget&, const std::string&) {
  // These calls report the WebKitGTK library loaded at run time, not the headers compiled against.
  return ok(std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) + "." +
            std::to_string(webkit_get_micro_version()));
}

Answer set_title(const FrameworkTarget& t, const std::string& args_json) {
  // With exceptions off, malformed text parses to a discarded value, which is no object and so
  // gets the same error as a missing `value`.
  Json args = Json::parse(args_json, nullptr, false);
  if (!args.is_object() || !args.contains("value") || !args["value"].is_string()) {
    return error("invalid args `value` for command `window:set_title`: expected a string");
  }
  // Without a window the title is dropped and the call still succeeds.
  if (GtkWindow* w = window_of(t)) gtk_window_set_title(w, args["value"].get<std::string>().c_str());
  return ok(nullptr);
}

// `run` is a plain function pointer, so an entry's lambda can't capture; whatever it needs must
// come through `target`.
struct Operation {
  std::string_view name;
  Answer (*run)(const FrameworkTarget& target, const std::string& args_json);
};

constexpr Operation kOperations[] = {
    {"app:version", [](const FrameworkTarget& t, const std::string&) { return ok(t.ctx.config.version); }},
    {"app:name", [](const FrameworkTarget& t, const std::string&) { return ok(t.ctx.config.product_name); }},
    {"app:identifier", [](const FrameworkTarget& t, const std::string&) { return ok(t.ctx.config.identifier); }},
    {"app:installer_kind",
     [](const FrameworkTarget& t, const std::string&) { return ok(t.ctx.config.installer_kind); }},
    {"app:framework_version", framework_version},
    {"app:supports_multiple_windows", [](const FrameworkTarget&, const std::string&) { return ok(false); }},
    {"window:title",
     [](const FrameworkTarget& t, const std::string&) {
       GtkWindow* w = window_of(t);
       return ok(w ? gtk_window_get_title(w) : "");
     }},
    {"window:set_title", set_title},
    {"window:is_maximized",
     [](const FrameworkTarget& t, const std::string&) {
       GtkWindow* w = window_of(t);
       return ok(w ? bool(gtk_window_is_maximized(w)) : false);
     }},
    {"window:is_visible",
     [](const FrameworkTarget& t, const std::string&) {
       return ok(t.window ? bool(gtk_widget_get_visible(t.window)) : false);
     }},
    {"window:is_focused",
     [](const FrameworkTarget& t, const std::string&) {
       GtkWindow* w = window_of(t);
       return ok(w ? bool(gtk_window_is_active(w)) : false);
     }},
    {"process:restart",
     [](const FrameworkTarget& t, const std::string&) {
       // In the desktop application this only records the restart and asks the main loop to quit,
       // so the reply below is still returned.
       t.restart();
       return ok(nullptr);
     }},
};

}  // namespace

std::string run_framework_operation(const std::string& op, const std::string& args_json, bool local,
                                    const FrameworkTarget& target) {
  // An unknown name and a refused one get different errors, so this test comes before the
  // permission check.
  if (!target.ctx.capabilities.is_known(op)) return error(shell::command_not_found_text(op));
  if (target.ctx.capabilities.check(op, "main", "main", local) == nullptr) return error(config::not_allowed_text(op));
  for (const Operation& operation : kOperations) {
    if (operation.name == op) return operation.run(target, args_json);
  }
  // Reached by a name the capabilities know and allow but the table lacks.
  return error(op + " is not available on this platform");
}

}  // namespace nestkeep::host
