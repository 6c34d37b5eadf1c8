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

namespace nestkeep::files {

// Writes `bytes` to `target`. Refuses empty content, and content that starts
// with the encrypted-file magic but carries a malformed header. A symbolic
// link at `target` is followed: the file it points to is replaced (and backed
// up beside it). The error texts are the ones shown to the user.
std::expected<void, std::string> write_portfolio_atomically(const std::string& target,
                                                            std::span<const std::uint8_t> bytes);
std::expected<void, std::string> write_portfolio_atomically(const std::string& target, std::string_view bytes);

// One copy of the previous document to its backup name: the bytes, the file's
// permission bits, then a flush. Fails when the copy holds another number of
// bytes than `expected_size`. Answers the errno of a failed call, or -1 with
// `message` set for the size mismatch.
struct CopyFailure {
  int error_number = 0;  // 0 when `message` says it all
  std::string message;
};
std::expected<void, CopyFailure> copy_portfolio_backup(const std::string& target, const std::string& backup_path,
                                                       std::uint64_t expected_size);

// Test seam: lets a test make individual steps fail and watch the retry
// sleeps. Each member, when set, replaces the real step. Production code never
// sets it.
struct AtomicWriteFaults {
  // Called instead of the rename; answers 0 or an errno.
  std::function<int(const std::string& target, const std::string& temp_path)> replace;
  // Called instead of the backup copy.
  std::function<std::expected<void, CopyFailure>(const std::string& target, const std::string& backup_path,
                                                 std::uint64_t expected_size)>
      copy_backup;
  // Called instead of each retry sleep.
  std::function<void(std::chrono::milliseconds)> sleep;
  // Called instead of writing the temporary file's bytes; answers 0 or an errno.
  std::function<int(int fd, std::span<const std::uint8_t> bytes)> write_temp;
};
void set_atomic_write_faults_for_tests(AtomicWriteFaults faults);
void clear_atomic_write_faults_for_tests();

}  // namespace nestkeep::files
