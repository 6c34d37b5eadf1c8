#pragma once
// Folders of the user's own (mode 0700), and a folder held open so that what
// is written below it is reached one name at a time, relative to the folder,
// never through a symbolic link: a link swapped into the folder while it is
// written makes the step fail (ELOOP or ENOTDIR) instead of leading elsewhere.
#include <expected>
#include <string>
#include <string_view>

#include "platform/file_error.h"
#include "platform/unique_fd.h"

namespace nestkeep::platform {

// Creates `path` and any missing parents with mode 0700; an existing folder
// is kept as it is.
[[nodiscard]] std::expected<void, FileError> create_private_folders(const std::string& path);

// Opens `path` for appending, creating it with mode 0600; never through a
// symbolic link at `path`.
[[nodiscard]] std::expected<UniqueFd, FileError> open_private_file_for_appending(const std::string& path);

class HeldFolder {
 public:
  // Creates the folder `path` (mode 0700; it must not exist yet) and holds it.
  [[nodiscard]] static std::expected<HeldFolder, FileError> create_new(const std::string& path);
  // The folder `relative` ("a/b", names separated by "/") below this one,
  // each missing name created with mode 0700, none of them a link.
  [[nodiscard]] std::expected<HeldFolder, FileError> subfolder(std::string_view relative) const;
  // A file named `name` in this folder, created or emptied, mode 0600.
  [[nodiscard]] std::expected<UniqueFd, FileError> create_file(const std::string& name) const;
  [[nodiscard]] std::expected<UniqueFd, FileError> open_file(const std::string& name) const;
  [[nodiscard]] std::expected<void, FileError> rename(const std::string& from, const std::string& to) const;
  // Adds the owner's execute permission to the file `name`.
  [[nodiscard]] std::expected<void, FileError> allow_owner_execute(const std::string& name) const;
  // Flushes the folder's entries to the disk.
  [[nodiscard]] std::expected<void, FileError> sync() const;

 private:
  explicit HeldFolder(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;
};

}  // namespace nestkeep::platform
