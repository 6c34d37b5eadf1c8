#pragma once
// Small file operations behind the settings store: whole-file reads, a full
// write with a flush to disk, and the clean-up of temporary files that a
// writer killed in mid-save left behind.
#include <chrono>
#include <expected>
#include <string>
#include <string_view>

#include "platform/unique_fd.h"

namespace nestkeep::platform {

// The whole content of a regular file, or the errno of the failed call
// (EINVAL for a FIFO, a device or a socket, which are never read; the open
// never blocks).
[[nodiscard]] std::expected<std::string, int> read_whole_file(const std::string& path);

// Errors that mean "there is no such file" (the file or a folder on its way
// is missing).
bool is_missing_path_error(int error_number);

// Answered by write_all_and_flush when the file accepted no bytes at all.
inline constexpr int kWriteAcceptedNothing = -1;

// Writes every byte to `fd`, then flushes the file to disk. Answers 0, the
// errno of the failed call, or kWriteAcceptedNothing.
[[nodiscard]] int write_all_and_flush(int fd, std::string_view bytes);

// Answered by write_new_file when the name is taken.
inline constexpr int kFileExists = 17;  // EEXIST

// Creates `path` (never replacing anything; 0600), writes every byte and
// flushes the file to disk. Answers 0 or an errno (kFileExists when the name
// is taken); a partly written file is removed.
[[nodiscard]] int write_new_file(const std::string& path, std::string_view bytes);

// Marks an open temporary file as owned by a live writer until `fd` closes
// (an advisory lock; the system drops it when the process dies). Answers 0 or
// an errno.
[[nodiscard]] int hold_temporary_file(int fd);

// Deletes every ".nestkeep-save-<32 hex digits>.tmp" regular file directly in
// `folder` that no live writer holds. Answers how many were deleted; failures
// are ignored (the files stay). Callers that share the folder with writers of
// other processes go through begin_save_in_folder instead.
[[nodiscard]] int remove_abandoned_temporary_files(const std::string& folder);

// Starts a save in `folder` that puts a temporary file there, in agreement
// with every other process saving in the same folder. The folder itself
// carries an advisory lock: each save in flight holds it shared from before
// its temporary file exists until the file has been renamed into place (the
// returned descriptor; the system drops the hold when the process dies). The
// clean-up of abandoned temporary files runs only under the exclusive lock,
// that is while no other save is in flight, so it never removes the file of a
// writer that has not yet taken its own hold. When the exclusive lock is not
// free the clean-up is left to a later save. Waits at most `wait` for the
// shared hold (another process's clean-up holds the folder only briefly);
// without it the save goes on unheld. On a file system that cannot lock the
// folder nothing is cleared and nothing waited for. An empty descriptor when the folder
// cannot be opened.
[[nodiscard]] UniqueFd begin_save_in_folder(const std::string& folder,
                              std::chrono::milliseconds wait = std::chrono::milliseconds(2000));

// The file that `path` names once symbolic links are followed (a chain of at
// most 40 links; a relative link is taken against its own folder), as an
// absolute path; a path that is not a link comes back absolute, and a link
// whose target does not exist yet answers that target. The error is the
// errno (ELOOP for a longer chain).
[[nodiscard]] std::expected<std::string, int> resolve_link_chain(const std::string& path);

}  // namespace nestkeep::platform
