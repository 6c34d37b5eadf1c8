/*
 * Makes owner-only folders and files, and works below a folder through its open descriptor instead
 * of its path. A HeldFolder comes from create_new or subfolder and passes its descriptor to the
 * *at calls, so names resolve in the folder that was opened even if its path has since been
 * renamed. Single names go through plain_name first, and a failed system call comes back as its
 * errno value.
 */
#include "platform/private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace nestkeep::platform {
namespace {

// O_NOFOLLOW guards only the last component of a path, which is why subfolder opens one name per
// step.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Reads errno, so it must run straight after the failed call, before another call can overwrite
// it.
std::unexpected<FileError> last_error() { return std::unexpected(file_error(errno)); }

// A slash would let one name pass through several folders, and ".." would leave the held one.
bool plain_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

}  // namespace

std::expected<void, FileError> create_private_folders(const std::string& path) {
  // The search starts at 1 to skip a leading slash: "/a/b" makes "/a", then "/a/b" once no slash
  // is left.
  for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
    const std::string partial = path.substr(0, at);
    if (!partial.empty() && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return last_error();
    if (at == std::string::npos) break;
  }
  // EEXIST is also the answer for a plain file, so the finished path must prove to be a folder. An
  // empty path reaches this point and fails with ENOENT.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return last_error();
  if (!S_ISDIR(st.st_mode)) return std::unexpected(file_error(ENOTDIR));
  return {};
}

std::expected<UniqueFd, FileError> open_private_file_for_appending(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd) return last_error();
  return fd;
}

std::expected<HeldFolder, FileError> HeldFolder::create_new(const std::string& path) {
  // EEXIST is an error here, unlike in subfolder, so a folder already present is not taken over.
  if (::mkdir(path.c_str(), 0700) != 0) return last_error();
  UniqueFd fd(::open(path.c_str(), kFolderFlags));
  if (!fd) return last_error();
  return HeldFolder(std::move(fd));
}

std::expected<HeldFolder, FileError> HeldFolder::subfolder(std::string_view relative) const {
  // Walking on a duplicate leaves fd_ open when current is replaced; an empty `relative` gives a
  // second handle on this folder.
  UniqueFd current(::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0));
  if (!current) return last_error();
  while (!relative.empty()) {
    const auto slash = relative.find('/');
    const std::string name(relative.substr(0, slash));
    // "a/" ends after "a", while "/a" and "a//b" yield an empty name and EINVAL. Folders made
    // before the bad name stay.
    relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
    if (!plain_name(name)) return std::unexpected(file_error(EINVAL));
    if (::mkdirat(current.get(), name.c_str(), 0700) != 0 && errno != EEXIST) return last_error();
    UniqueFd next(::openat(current.get(), name.c_str(), kFolderFlags));
    if (!next) return last_error();
    current = std::move(next);
  }
  return HeldFolder(std::move(current));
}

std::expected<UniqueFd, FileError> HeldFolder::create_file(const std::string& name) const {
  if (!plain_name(name)) return std::unexpected(file_error(EINVAL));
  UniqueFd fd(::openat(fd_.get(), name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd) return last_error();
  return fd;
}

std::expected<UniqueFd, FileError> HeldFolder::open_file(const std::string& name) const {
  if (!plain_name(name)) return std::unexpected(file_error(EINVAL));
  UniqueFd fd(::openat(fd_.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return last_error();
  return fd;
}

std::expected<void, FileError> HeldFolder::rename(const std::string& from, const std::string& to) const {
  if (!plain_name(from) || !plain_name(to)) return std::unexpected(file_error(EINVAL));
  if (::renameat(fd_.get(), from.c_str(), fd_.get(), to.c_str()) != 0) return last_error();
  return {};
}

std::expected<void, FileError> HeldFolder::allow_owner_execute(const std::string& name) const {
  if (!plain_name(name)) return std::unexpected(file_error(EINVAL));
  UniqueFd fd(::openat(fd_.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return last_error();
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return last_error();
  if (!S_ISREG(st.st_mode)) return std::unexpected(file_error(EINVAL));
  // The mask drops the file type: 0100600 becomes 0600, and the added bit makes it 0700. Working
  // on the descriptor changes the very file that fstat checked.
  if (::fchmod(fd.get(), (st.st_mode & 07777) | S_IXUSR) != 0) return last_error();
  return {};
}

std::expected<void, FileError> HeldFolder::sync() const {
  // EINVAL means that the file system cannot sync a folder, which counts as success.
  if (::fsync(fd_.get()) != 0 && errno != EINVAL) return last_error();
  return {};
}

}  // namespace nestkeep::platform
