#pragma once
// What the page opens again after its web process ended (a crash of the
// engine, the system ending it for memory): the document that was open, as
// the page last noted it. The page notes each change of its open document
// (on the dispatcher thread); the host's main thread reports the end of the
// web process; the start-up document command of the reloaded page asks which
// document to open.
//
// A process that ends again soon after a restart may be ended by the
// document itself; the page then restarts without it. One that keeps ending
// soon after each restart is not restarted any more, so that the window never
// loops through crashes.
#include <chrono>
#include <mutex>
#include <optional>
#include <string>

namespace nestkeep::shell {

class PageRestartRecord {
 public:
  using Clock = std::chrono::steady_clock;
  // A restart this soon after the previous one opens no document.
  static constexpr std::chrono::seconds kSettleTime{60};
  // Restarts in a row, each this soon after the previous one, before the page
  // is no longer reloaded.
  static constexpr int kQuickRestartsAllowed = 3;

  // The page's open document: its path, or empty (none, or never saved).
  void note_open_document(std::string path);

  struct Restart {
    // The document the restarted page opens (empty: none).
    std::string reopened;
    // A document was open but is not opened again: the process ended again
    // too soon after the previous restart.
    bool skipped = false;
    // False once the process ended too often, each soon after a restart.
    bool reload = true;
  };
  // The web process ended at `now`.
  Restart page_ended(Clock::time_point now);

  // After a restart, the document to open in place of the command line's
  // (empty: none); nothing while the page never restarted.
  std::optional<std::string> document_after_restart() const;

 private:
  mutable std::mutex mutex_;
  std::string open_document_;
  std::optional<std::string> reopen_;
  std::optional<Clock::time_point> last_restart_;
  int quick_restarts_ = 0;
};

}  // namespace nestkeep::shell
