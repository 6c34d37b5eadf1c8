#pragma once
// The one way a document reaches the disk: a private temporary file in the
// target's folder, written in full, flushed and checked, a timestamped backup
// of the previous file (the five newest kept), then a single rename over the
// target with short retries while the file is busy. The target ends with
// either its old content or the complete new content.
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_io.h"

namespace nestkeep::files {

// The refusal of a save whose target is a FIFO, a device or a socket.
inline constexpr const char* kNotRegularTargetText = "The file to replace is not a regular file";

// Writes `bytes` to `target`. Refuses empty content, and content that starts
// with the encrypted-file magic but carries a malformed header. A symbolic
// link at `target` is followed: the file it points to is replaced (and backed
// up beside it). The error texts are the ones shown to the user.
std::expected<void, std::string> write_portfolio_atomically(const std::string& target,
                                                            std::span<const std::uint8_t> bytes);
std::expected<void, std::string> write_portfolio_atomically(const std::string& target, std::string_view bytes);

// Test seam: lets a test make individual steps fail and watch the retry
// sleeps. Each member, when set, replaces the real step. Production code never
// sets it.
struct AtomicWriteFaults {
  // A fault hook's answer: an error (for example
  // std::unexpected(platform::file_error(EBUSY))) fails the step as the
  // system would; success lets the real step run.
  using Fault = std::function<std::expected<void, platform::FileError>()>;
  // Called before each attempt to put the new content in place.
  Fault replace;
  // Called before each attempt to copy the previous file to its backup.
  Fault copy_backup;
  // Called between reading the previous file's size and copying it.
  std::function<void()> before_backup_copy;
  // Called instead of each retry sleep.
  std::function<void(std::chrono::milliseconds)> sleep;
  // Called before the content is written; an error fails the write.
  Fault write_temp;
  // The backup stamp to use instead of the local time.
  std::function<std::string()> stamp;
  // Copy the previous file to its backup even where the file system could
  // swap the two files in one step.
  bool copy_backups = false;
  // Write the content to a named temporary file from the start, as on file
  // systems that cannot create a file without a name.
  bool named_temp_files = false;
};
void set_atomic_write_faults_for_tests(AtomicWriteFaults faults);
void clear_atomic_write_faults_for_tests();

}  // namespace nestkeep::files
