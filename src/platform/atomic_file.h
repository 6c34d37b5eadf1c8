#pragma once
// Durable replacement of a file through a temporary file in the same folder.
// Shared by the document writer and the settings writer.
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <span>
#include <string>

#include "platform/file_io.h"
#include "platform/unique_fd.h"

namespace nestkeep::platform {

struct TempFile {
  std::string path;
  UniqueFd fd;  // open for writing, created exclusively with mode 0600
};

// Texts of create_portfolio_temp_file's failures that have no error number.
inline constexpr const char* kNoParentFolderText = "Atomic portfolio target has no parent folder";
inline constexpr const char* kNoTempNameText = "Unable to generate an atomic portfolio temporary name";
// Every candidate name was taken (error number EEXIST).
inline constexpr const char* kNoFreeTempNameText = "Unable to allocate a unique atomic portfolio temporary file";

// ".nestkeep-save-<32 hex>.tmp" in the target's folder (at most 16 attempts).
// A failed creation answers its errno with the message "Unable to create the
// temporary file atomically: <system text> (os error N)"; a target without a
// folder answers kNoParentFolderText (error number 0).
[[nodiscard]] std::expected<TempFile, FileError> create_portfolio_temp_file(const std::string& target);

// Renames the temporary file over the target and flushes the folder; the
// error is that of the failed call. Does not retry. When nothing exists at
// the target the move never overwrites a file that appears meanwhile.
// A symbolic link at the target is replaced itself; callers that mean the
// linked file resolve the link first.
[[nodiscard]] std::expected<void, FileError> replace_file_durably(const std::string& target,
                                                                  const std::string& temp_path);

// Flushes the folder that holds `path` so that a rename in it is durable
// (ENOENT for a path that names no file in a folder).
[[nodiscard]] std::expected<void, FileError> sync_folder_of(const std::string& path);

// Errors worth retrying the replacement for (a busy or locked target).
bool is_retryable_replace_error(int error_number);

// One attempt at a replacement, as retried by replace_with_retries.
using ReplaceAttempt = std::function<std::expected<void, FileError>()>;

// Runs `attempt` up to four times, waiting 25, 75 and 150 ms between attempts
// while it fails with a retryable error number; answers the last attempt's
// outcome. `sleep` is replaceable for tests.
[[nodiscard]] std::expected<void, FileError> replace_with_retries(
    const ReplaceAttempt& attempt, const std::function<void(std::chrono::milliseconds)>& sleep = {});

// --- Pieces of the document writer ------------------------------------------

// New content on its way to the target. Where the file system allows it the
// file has no name at all until it is linked into place, so a process killed
// while writing leaves nothing behind; otherwise it is a named temporary file
// as made by create_portfolio_temp_file.
struct PendingFile {
  UniqueFd fd;            // open for writing
  std::string temp_path;  // empty while the file has no name
};
// The errors are those of create_portfolio_temp_file.
[[nodiscard]] std::expected<PendingFile, FileError> create_pending_file(const std::string& target);

// Gives a nameless pending file the name `name` (which must not exist: EEXIST
// otherwise); a named one gets `name` as a second link. The error is that of
// the failed call.
[[nodiscard]] std::expected<void, FileError> link_pending_file(const PendingFile& file, const std::string& name);

// Gives the pending file a temporary name ".nestkeep-save-<32 hex>.tmp" beside
// `target` when it has none yet (errors as create_portfolio_temp_file).
[[nodiscard]] std::expected<void, FileError> name_pending_file(PendingFile& file, const std::string& target);

// Writes every byte (interrupted writes are repeated; a write that makes no
// progress is "failed to write whole buffer").
[[nodiscard]] std::expected<void, FileError> write_all(int fd, std::span<const std::uint8_t> bytes);
// Flushes the file's data and metadata to the disk.
[[nodiscard]] std::expected<void, FileError> sync_file(int fd);
// The open file's size.
[[nodiscard]] std::expected<std::uint64_t, FileError> file_size(int fd);
// Gives the open file the permission bits, and where allowed the owner, of
// the file it is about to replace. Best effort.
void adopt_file_identity(int fd, std::uint32_t mode, std::uint32_t uid, std::uint32_t gid);

// Swaps the two names in one step; the error is that of the failed call (see
// is_unsupported_swap_error for file systems that cannot).
[[nodiscard]] std::expected<void, FileError> exchange_files(const std::string& a, const std::string& b);
bool is_unsupported_swap_error(int error_number);
// Leaves the regular file at `path` readable and writable by its owner only
// (mode 0600); a symbolic link there is not followed. Best effort.
void restrict_to_owner(const std::string& path);

// Copies `from` to the new file `to` (which must not exist), readable and
// writable by its owner only (mode 0600), flushed to the disk. The copy appears under its name only
// once complete. Answers the number of bytes copied.
[[nodiscard]] std::expected<std::uint64_t, FileError> copy_file_durably(const std::string& from, const std::string& to);

// The local date and time as "YYYYmmdd-HHMMSS".
std::string local_time_stamp();

}  // namespace nestkeep::platform
