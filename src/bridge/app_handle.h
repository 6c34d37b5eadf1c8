#pragma once
// What a command body may ask of the running application, independent of the
// window toolkit. The desktop host and the bridge host each implement it.
#include <optional>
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
  // The interface language changed (a BCP 47 tag such as "de-DE"): texts the
  // web view writes itself (date fields, number fields) follow it. No-op
  // where the host has no web view of its own.
  virtual void set_interface_language(const std::string& bcp47_tag) { (void)bcp47_tag; }
  // The page's open document (its path; empty while none is open or the open
  // one was never saved), kept so that a page restarted after its web
  // process ended can open that document again.
  virtual void note_open_document(const std::string& path) { (void)path; }
  // The document a restarted page opens in place of the command line's
  // (empty: none); no value while the page never restarted.
  virtual std::optional<std::string> restarted_page_document() { return std::nullopt; }
};

}  // namespace nestkeep::bridge
