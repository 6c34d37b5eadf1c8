/*
 * Builds, recognises, prunes and fills the timestamped backup names of a document.
 * backup_file_name writes the name pattern, choose_backup_path raises its counter until a name is
 * free, and is_backup_of_file takes names apart so that prune_backups deletes only matches. No
 * state is kept between calls: the folder itself is the record. A save prunes first, then picks a
 * name and links or copies to it.
 */
#include "files/backups.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file_error.h"

namespace nestkeep::files {

namespace {

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "YYYYmmdd-HHMMSS" or "YYYYmmdd-HHMMSS-N" (N a counter from 1, no leading zero).
bool is_backup_stamp(std::string_view s) {
  // The length test comes first because the fixed positions after it need 15 characters. Only
  // digits are checked, not the calendar, so "99999999-999999" passes.
  if (s.size() < 15 || !all_digits(s.substr(0, 8)) || s[8] != '-' || !all_digits(s.substr(9, 6))) return false;
  if (s.size() == 15) return true;
  // A bare trailing "-" leaves this empty, and all_digits rejects that before counter[0] is read.
  const auto counter = s.substr(16);
  return s[15] == '-' && all_digits(counter) && counter[0] != '0';
}

}  // namespace

bool is_backup_of_file(std::string_view entry_name, std::string_view file_name) {
  constexpr std::string_view kSuffix = ".bak";
  // Keeps the index and the subtraction below in range. For "a.nk" and "a.nk.20240102-030405.bak"
  // the stamp length is 24 - 4 - 1 - 4 = 15.
  if (entry_name.size() < file_name.size() + 1 + kSuffix.size()) return false;
  if (!entry_name.starts_with(file_name) || entry_name[file_name.size()] != '.' || !entry_name.ends_with(kSuffix)) {
    return false;
  }
  const auto stamp = entry_name.substr(file_name.size() + 1, entry_name.size() - file_name.size() - 1 - kSuffix.size());
  return is_backup_stamp(stamp);
}

std::string backup_file_name(std::string_view file_name, std::string_view stamp, unsigned counter) {
  std::string name;
  name.reserve(file_name.size() + stamp.size() + 16);
  name.append(file_name).append(".").append(stamp);
  if (counter > 0) name.append("-").append(std::to_string(counter));
  name.append(".bak");
  return name;
}

std::string choose_backup_path(const std::string& folder, std::string_view file_name, std::string_view stamp) {
  for (unsigned counter = 0;; ++counter) {
    std::string path = (std::filesystem::path(folder) / backup_file_name(file_name, stamp, counter)).string();
    // The name is not reserved, so another process may take it first; the linking caller then gets
    // EEXIST and chooses again.
    if (!platform::path_info(path, false)) return path;
  }
}

std::expected<void, std::string> prune_backups(const std::string& folder, std::string_view file_name,
                                               std::size_t keep) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return std::unexpected(platform::os_error_text(ec.value()));
  std::vector<std::string> backups;
  for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return std::unexpected(platform::os_error_text(ec.value()));
    std::error_code entry_ec;
    const auto status = it->symlink_status(entry_ec);
    // symlink_status does not follow links, so a link with a backup's name is neither counted nor
    // deleted.
    if (entry_ec || !std::filesystem::is_regular_file(status)) continue;
    std::string name = it->path().filename().string();
    if (is_backup_of_file(name, file_name)) backups.push_back(std::move(name));
  }
  // A failed increment makes the iterator equal to end, which leaves the loop before the check
  // inside it can run.
  if (ec) return std::unexpected(platform::os_error_text(ec.value()));
  if (backups.size() <= keep) return {};
  // Byte order, greatest first: the newest stamps lead, and of two equal
  // stamps the one without a counter ("." > "-").
  std::sort(backups.begin(), backups.end(), std::greater<>());
  // With keep = 4 and six backups, indexes 4 and 5 go, leaving room for the new one.
  for (std::size_t i = keep; i < backups.size(); ++i) {
    std::error_code remove_ec;
    std::filesystem::remove(std::filesystem::path(folder) / backups[i], remove_ec);
    if (remove_ec) return std::unexpected(platform::os_error_text(remove_ec.value()));
  }
  return {};
}

std::expected<void, platform::FileError> copy_portfolio_backup(const std::string& target,
                                                               const std::string& backup_path,
                                                               std::uint64_t expected_size) {
  auto copied = platform::copy_file_durably(target, backup_path);
  if (!copied) return std::unexpected(std::move(copied.error()));
  // The caller measured the size before copying, so a file that changed length meanwhile is caught
  // here.
  if (*copied != expected_size) {
    return std::unexpected(platform::FileError{0, "portfolio backup contains " + std::to_string(*copied) +
                                                      " bytes instead of " + std::to_string(expected_size)});
  }
  return {};
}

}  // namespace nestkeep::files
