#pragma once
// Timestamped backups of a document, kept beside it:
//   "<file name>.<YYYYmmdd-HHMMSS>.bak", and for a second backup within the
//   same second "<file name>.<YYYYmmdd-HHMMSS>-<n>.bak" (n = 1, 2, ...).
// Only names of exactly this form are counted and pruned; any other file in
// the folder, a user's "Budget.nestkeep.old.bak" included, is left alone.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "platform/file_io.h"

namespace nestkeep::files {

inline constexpr std::size_t kBackupsKept = 5;

// True when `entry_name` is a backup of the document named `file_name`.
bool is_backup_of_file(std::string_view entry_name, std::string_view file_name);

// "<file name>.<stamp>.bak", or with "-<counter>" before ".bak" when counter > 0.
std::string backup_file_name(std::string_view file_name, std::string_view stamp, unsigned counter);

// The first backup path in `folder` for the stamp that names nothing yet.
std::string choose_backup_path(const std::string& folder, std::string_view file_name, std::string_view stamp);

// Deletes the document's backups in `folder` except the `keep` newest (the
// greatest names: the stamp sorts by time). Unreadable entries are skipped.
// The error is the system's message for a failed listing or the first failed
// deletion; backups deleted before it stay deleted.
std::expected<void, std::string> prune_backups(const std::string& folder, std::string_view file_name,
                                               std::size_t keep);

// One attempt to copy the document to `backup_path` (which must not exist):
// the bytes and permission bits, flushed to disk. Fails, without retry value,
// with "portfolio backup contains {copied} bytes instead of {expected}" when
// the copy has another size than expected.
std::expected<void, platform::FileError> copy_portfolio_backup(const std::string& target,
                                                               const std::string& backup_path,
                                                               std::uint64_t expected_size);

}  // namespace nestkeep::files
