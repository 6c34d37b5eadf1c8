/*
 * Decides, under one mutex, what happens after each end of the web process, from the time since
 * the previous end and the document last noted.
 */
#include "shell/page_restart.h"

#include <utility>

namespace nestkeep::shell {

void PageRestartRecord::note_open_document(std::string path) {
  std::lock_guard lock(mutex_);
  open_document_ = std::move(path);
}

PageRestartRecord::Restart PageRestartRecord::page_ended(Clock::time_point now) {
  std::lock_guard lock(mutex_);
  const bool soon_again = last_restart_ && now - *last_restart_ < kSettleTime;
  last_restart_ = now;
  // Until the new page notes its own document, none is open.
  std::string open = std::exchange(open_document_, std::string());
  Restart restart;
  // A longer gap resets the count. Four ends, each under 60 seconds after the last, count 0, 1, 2,
  // 3, and the fourth is not reloaded.
  quick_restarts_ = soon_again ? quick_restarts_ + 1 : 0;
  restart.reload = quick_restarts_ < kQuickRestartsAllowed;
  restart.skipped = soon_again && !open.empty();
  if (!soon_again) restart.reopened = std::move(open);
  reopen_ = restart.reopened;
  return restart;
}

std::optional<std::string> PageRestartRecord::document_after_restart() const {
  std::lock_guard lock(mutex_);
  return reopen_;
}

}  // namespace nestkeep::shell
