#include "files/atomic_write.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "files/backups.h"
#include "files/encrypted_format.h"
#include "files/paths.h"
#include "platform/atomic_file.h"
#include "platform/file_io.h"
#include "platform/file_error.h"
#include "text/utf8.h"

// How a save reaches the disk.
//
// The new content goes to a file in the target's folder that has no name yet
// (or, on file systems that cannot make one, a named ".nestkeep-save-*.tmp"
// file). It is written in full, flushed and its size checked.
//
// When a previous file exists, the old backups beyond the four newest are
// deleted, the new content is linked under the next free backup name, and
// that name and the target are swapped in one system call: the target now
// holds the new content and the backup name holds the previous file, intact
// with its own dates (and mode 0600: backups are the owner's alone, whatever
// the document's mode). At no moment is there a partial document under any
// name, and a process killed at any point leaves no temporary file. Where the
// file system cannot swap two names, the previous file is copied to its
// backup and the new content renamed over the target instead.
//
// Without a previous file the new content is linked under the target's name,
// which fails rather than overwrite a file that appeared meanwhile.

namespace nestkeep::files {

namespace {

namespace fs = std::filesystem;

std::mutex g_faults_mutex;
AtomicWriteFaults g_faults;

AtomicWriteFaults current_faults() {
  std::lock_guard lock(g_faults_mutex);
  return g_faults;
}

std::string step_error(std::string_view step, std::string_view error) {
  std::string text = "Unable to ";
  text.append(step).append(" atomically: ").append(error);
  return text;
}

constexpr std::string_view kStepCreate = "create the temporary file";
constexpr std::string_view kStepWrite = "write the temporary file";
constexpr std::string_view kStepSync = "synchronize the temporary file";
constexpr std::string_view kStepValidate = "validate the temporary file";
constexpr std::string_view kStepInspect = "inspect the previous portfolio";
constexpr std::string_view kStepPreserve = "preserve the previous portfolio";
constexpr std::string_view kStepReplace = "replace the portfolio";

// The file a symbolic link at `target` points to (through a chain of links),
// as an absolute path. A path that is not a link comes back absolute.
std::expected<std::string, std::string> resolve_target(const std::string& target) {
  auto resolved = platform::resolve_link_chain(target);
  if (!resolved) return std::unexpected(step_error(kStepInspect, resolved.error().message));
  return std::move(*resolved);
}

class Writer {
 public:
  Writer(std::string target, AtomicWriteFaults faults) : target_(std::move(target)), faults_(std::move(faults)) {}

  // Deletes a named temporary file in every outcome (after a successful
  // rename it no longer exists).
  ~Writer() {
    if (pending_ && !pending_->temp_path.empty()) {
      std::error_code ignored;
      fs::remove(pending_->temp_path, ignored);
    }
  }

  std::expected<void, std::string> run(std::span<const std::uint8_t> bytes) {
    if (faults_.named_temp_files) {
      auto temp = platform::create_portfolio_temp_file(target_);
      if (!temp) return std::unexpected(std::move(temp.error().message));
      pending_ = platform::PendingFile{std::move(temp->fd), std::move(temp->path)};
    } else {
      auto created = platform::create_pending_file(target_);
      if (!created) return std::unexpected(std::move(created.error().message));
      pending_ = std::move(*created);
    }

    if (auto written = write_content(bytes); !written) return written;

    const auto previous = platform::path_info(target_, false);
    if (previous && previous->kind == platform::PathInfo::Kind::Regular) {
      platform::adopt_file_identity(pending_->fd.get(), previous->mode, previous->uid, previous->gid);
      return replace_with_backup();
    }
    if (!previous && platform::is_not_found_error(previous.error().error_number)) return place_new_file();
    // A folder or another kind of entry: no backup, and the rename reports
    // why it cannot replace it.
    return rename_over_target();
  }

 private:
  using Outcome = std::expected<void, platform::FileError>;

  Outcome retried(const platform::ReplaceAttempt& attempt) const {
    return platform::replace_with_retries(attempt, faults_.sleep);
  }

  std::expected<void, std::string> write_content(std::span<const std::uint8_t> bytes) {
    const int fd = pending_->fd.get();
    if (faults_.write_temp) {
      if (auto injected = faults_.write_temp(); !injected) {
        return std::unexpected(step_error(kStepWrite, injected.error().message));
      }
    }
    if (auto w = platform::write_all(fd, bytes); !w) return std::unexpected(step_error(kStepWrite, w.error().message));
    if (auto s = platform::sync_file(fd); !s) return std::unexpected(step_error(kStepSync, s.error().message));
    const auto size = platform::file_size(fd);
    if (!size) return std::unexpected(step_error(kStepValidate, size.error().message));
    if (*size != bytes.size()) {
      return std::unexpected("Atomic portfolio save produced " + std::to_string(*size) + " bytes instead of " +
                             std::to_string(bytes.size()));
    }
    return {};
  }

  // Runs the fault hook (if any) and then the real attempt.
  Outcome attempt_replace(const platform::ReplaceAttempt& real) const {
    if (faults_.replace) {
      if (auto injected = faults_.replace(); !injected) return injected;
    }
    return real();
  }

  std::expected<void, std::string> sync_folder() const {
    if (auto synced = platform::sync_folder_of(target_); !synced) {
      return std::unexpected(step_error(kStepReplace, synced.error().message));
    }
    return {};
  }

  std::expected<void, std::string> place_new_file() {
    const Outcome linked =
        retried([&] { return attempt_replace([&] { return platform::link_pending_file(*pending_, target_); }); });
    if (!linked) {
      const int err = linked.error().error_number;
      if (err == EPERM || err == EOPNOTSUPP) return rename_over_target();  // no hard links here
      return std::unexpected(step_error(kStepReplace, linked.error().message));
    }
    return sync_folder();
  }

  std::expected<void, std::string> rename_over_target() {
    if (auto named = platform::name_pending_file(*pending_, target_); !named) {
      return std::unexpected(std::move(named.error().message));
    }
    const Outcome replaced = retried([&] {
      return attempt_replace([&] { return platform::replace_file_durably(target_, pending_->temp_path); });
    });
    if (!replaced) return std::unexpected(step_error(kStepReplace, replaced.error().message));
    pending_->temp_path.clear();  // it is the target now
    return {};
  }

  std::expected<void, std::string> replace_with_backup() {
    const fs::path target_path(target_);
    const std::string folder = target_path.parent_path().string();
    if (folder.empty()) return std::unexpected("Backup parent folder is not available");
    const std::string file_name = target_path.filename().string();
    if (!text::is_valid_utf8(file_name)) return std::unexpected("Backup file name is not valid Unicode");
    const std::string stamp = faults_.stamp ? faults_.stamp() : platform::local_time_stamp();

    const auto previous = platform::path_info(target_, false);
    if (!previous) return std::unexpected(step_error(kStepInspect, previous.error().message));

    // Make room first, so that the folder never holds more than five
    // backups, not even for a moment.
    if (auto pruned = prune_backups(folder, file_name, kBackupsKept - 1); !pruned) return pruned;

    if (!faults_.copy_backups) {
      auto swapped = swap_into_place(folder, file_name, stamp);
      if (swapped) return *swapped;
    }
    return copy_then_rename(folder, file_name, stamp, previous->size);
  }

  // The new content takes a backup name, then trades places with the target.
  // Nothing when the file system cannot do this (the caller copies instead).
  std::optional<std::expected<void, std::string>> swap_into_place(const std::string& folder,
                                                                  const std::string& file_name,
                                                                  const std::string& stamp) {
    std::string backup;
    for (;;) {
      backup = choose_backup_path(folder, file_name, stamp);
      const Outcome linked = platform::link_pending_file(*pending_, backup);
      if (linked) break;
      const int err = linked.error().error_number;
      if (err == EEXIST) continue;  // taken since it was chosen
      if (err == EPERM || err == EOPNOTSUPP || err == EXDEV) return std::nullopt;
      return std::unexpected(step_error(kStepPreserve, linked.error().message));
    }
    bool unsupported = false;
    const Outcome swapped = retried([&] {
      return attempt_replace([&] {
        Outcome exchanged = platform::exchange_files(backup, target_);
        if (!exchanged && platform::is_unsupported_swap_error(exchanged.error().error_number)) unsupported = true;
        return exchanged;
      });
    });
    if (!swapped) {
      std::error_code ignored;
      fs::remove(backup, ignored);
      if (unsupported) return std::nullopt;
      return std::unexpected(step_error(kStepReplace, swapped.error().message));
    }
    // The previous file now under the backup name keeps no wider mode than
    // the owner's own, whatever the document's.
    platform::restrict_to_owner(backup);
    return sync_folder();
  }

  std::expected<void, std::string> copy_then_rename(const std::string& folder, const std::string& file_name,
                                                    const std::string& stamp, std::uint64_t expected_size) {
    if (faults_.before_backup_copy) faults_.before_backup_copy();
    const std::string backup = choose_backup_path(folder, file_name, stamp);
    // A size mismatch (error number 0) is not retried.
    const Outcome copied = retried([&]() -> Outcome {
      if (faults_.copy_backup) {
        if (auto injected = faults_.copy_backup(); !injected) return injected;
      }
      return copy_portfolio_backup(target_, backup, expected_size);
    });
    if (!copied) {
      std::error_code ignored;
      fs::remove(backup, ignored);
      return std::unexpected(step_error(kStepPreserve, copied.error().message));
    }
    return rename_over_target();
  }

  std::string target_;
  AtomicWriteFaults faults_;
  std::optional<platform::PendingFile> pending_;
};

}  // namespace

std::expected<void, std::string> write_portfolio_atomically(const std::string& target,
                                                            std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::unexpected("Nestkeep refuses to save an empty portfolio");
  // A path with a zero byte would be cut short by the system and name another file.
  if (target.find('\0') != std::string::npos) return std::unexpected(platform::os_error_text(EINVAL));
  if (bytes.size() > 7 && has_encrypted_magic(bytes)) {
    if (auto header = parse_encrypted_header(bytes); !header) return std::unexpected(std::move(header.error()));
  }
  if (target.empty()) return std::unexpected("Atomic portfolio target has no parent folder");
  auto resolved = resolve_target(target);
  if (!resolved) return std::unexpected(std::move(resolved.error()));
  // A FIFO, a device or a socket (itself or at the end of links) is never
  // replaced by a regular file; a folder is left to the rename, which refuses it.
  if (const auto existing = platform::path_info(*resolved, false);
      existing && existing->kind == platform::PathInfo::Kind::Other) {
    return std::unexpected(std::string(kNotRegularTargetText));
  }
  Writer writer(std::move(*resolved), current_faults());
  return writer.run(bytes);
}

std::expected<void, std::string> write_portfolio_atomically(const std::string& target, std::string_view bytes) {
  return write_portfolio_atomically(
      target, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void set_atomic_write_faults_for_tests(AtomicWriteFaults faults) {
  std::lock_guard lock(g_faults_mutex);
  g_faults = std::move(faults);
}

void clear_atomic_write_faults_for_tests() { set_atomic_write_faults_for_tests({}); }

}  // namespace nestkeep::files
