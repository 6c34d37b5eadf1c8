/*
 * Works out the per-user folders as strings, and creates folders or narrows their modes on disk.
 * The path functions build on local_app_data_dir, read the environment again on each call and
 * create nothing; ensure_private_dir is what makes a folder. restrict_folder_tree_to_owner works
 * on a tree that already exists.
 */
#include "platform/data_dirs.h"

#include <filesystem>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/file_error.h"

namespace nestkeep::platform {

std::string local_app_data_dir() {
  if (const char* v = std::getenv("LOCALAPPDATA"); v && *v) return v;
  if (const char* v = std::getenv("XDG_DATA_HOME"); v && *v) return v;
  std::string home;
  if (const char* v = std::getenv("HOME"); v && *v) home = v;
  else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  return home + "/.local/share";
}

std::string nestkeep_app_dir() { return local_app_data_dir() + "/Programs/Nestkeep"; }
std::string local_ai_dir() { return local_app_data_dir() + "/Programs/Corvane/Local-AI"; }
std::string web_view_dir() { return nestkeep_app_dir() + "/WebView"; }

std::expected<void, FileError> ensure_private_dir(const std::string& path) {
  std::string partial;
  std::size_t i = 0;
  // Each round takes the path up to the next slash: "/a/b" gives "", "/a" and "/a/b". The empty
  // prefix is skipped, and a folder that already exists keeps its mode.
  while (i <= path.size()) {
    std::size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    partial = path.substr(0, j);
    if (!partial.empty() && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      return std::unexpected(file_error(errno));
    }
    i = j + 1;
  }
  // mkdir answers EEXIST for a plain file too, so the type is checked at the end.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::unexpected(file_error(errno));
  if (!S_ISDIR(st.st_mode)) return std::unexpected(file_error(ENOTDIR));
  return {};
}

void restrict_folder_tree_to_owner(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto owner_only = fs::perms::owner_all;
  if (!fs::is_directory(fs::symlink_status(path, ec))) return;
  fs::permissions(path, owner_only, ec);
  fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec);
  for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    // A separate error code keeps one failed folder from ending the walk, which stops on ec.
    std::error_code entry_ec;
    if (it->is_directory(entry_ec) && !it->is_symlink(entry_ec)) fs::permissions(it->path(), owner_only, entry_ec);
  }
}

std::string settings_file_path() { return (std::filesystem::path(nestkeep_app_dir()) / "settings.json").string(); }

}  // namespace nestkeep::platform
