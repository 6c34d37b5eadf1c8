#pragma once
// Small file operations behind the settings store: whole-file reads, a full
// write with a flush to disk, and the clean-up of temporary files that a
// writer killed in mid-save left behind.
#include <chrono>
#include <expected>
#include <string>
#include <string_view>

#include "platform/file_io.h"
#include "platform/unique_fd.h"

namespace nestkeep::platform {

// Answered (as error number) by read_whole_file for a FIFO, a device or a
// socket, which are never read.
inline constexpr int kNotRegularFileError = 22;  // EINVAL

// The whole content of a regular file, or the error of the failed call
// (kNotRegularFileError for anything but a regular file or a folder; the open
// never blocks).
[[nodiscard]] std::expected<std::string, FileError> read_whole_file(const std::string& path);

// The error number of write_all_and_flush when the file accepted no bytes at
// all (no system call failed); its message is kWriteAcceptedNothingText.
inline constexpr int kWriteAcceptedNothing = -1;
inline constexpr const char* kWriteAcceptedNothingText = "failed to write whole buffer";

// Writes every byte to `fd`, then flushes the file to disk. The error is that
// of the failed call, or kWriteAcceptedNothing.
[[nodiscard]] std::expected<void, FileError> write_all_and_flush(int fd, std::string_view bytes);

// The error number of write_new_file when the name is taken.
inline constexpr int kFileExists = 17;  // EEXIST

// Creates `path` (never replacing anything; 0600), writes every byte and
// flushes the file to disk. The error is that of the failed call
// (kFileExists when the name is taken; EIO when the file accepted nothing);
// a partly written file is removed.
[[nodiscard]] std::expected<void, FileError> write_new_file(const std::string& path, std::string_view bytes);

// Marks an open temporary file as owned by a live writer until `fd` closes
// (an advisory lock; the system drops it when the process dies).
[[nodiscard]] std::expected<void, FileError> hold_temporary_file(int fd);

// Deletes every ".nestkeep-save-<32 hex digits>.tmp" regular file directly in
// `folder` that no live writer holds. Answers how many were deleted, or the
// error when the folder cannot be opened or listed; a file that cannot be
// removed is skipped (it stays). Callers that share the folder with writers
// of other processes go through begin_save_in_folder instead.
[[nodiscard]] std::expected<int, FileError> remove_abandoned_temporary_files(const std::string& folder);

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

}  // namespace nestkeep::platform
