#pragma once
// Durable replacement of a file through a temporary file in the same folder.
// Shared by the document writer and the settings writer.
#include <chrono>
#include <expected>
#include <functional>
#include <string>

#include "platform/unique_fd.h"

namespace nestkeep::platform {

struct TempFile {
  std::string path;
  UniqueFd fd;  // open for writing, created exclusively with mode 0600
};

// ".nestkeep-save-<32 hex>.tmp" in the target's folder (at most 16 attempts).
std::expected<TempFile, std::string> create_portfolio_temp_file(const std::string& target);

// Renames the temporary file over the target and flushes the folder. Answers
// 0, or the errno of the failed call. Does not retry. When nothing exists at
// the target the move never overwrites a file that appears meanwhile.
// A symbolic link at the target is replaced itself; callers that mean the
// linked file resolve the link first.
int replace_file_durably(const std::string& target, const std::string& temp_path);

// Flushes the folder that holds `path` so that a rename in it is durable.
// Answers 0, or the errno of the failed call.
int sync_folder_of(const std::string& path);

// Errors worth retrying the replacement for (a busy or locked target).
bool is_retryable_replace_error(int error_number);

// Runs `attempt` up to four times, waiting 25, 75 and 150 ms between attempts
// while it fails with a retryable error. `sleep` is replaceable for tests.
int replace_with_retries(const std::function<int()>& attempt,
                         const std::function<void(std::chrono::milliseconds)>& sleep = {});

}  // namespace nestkeep::platform
