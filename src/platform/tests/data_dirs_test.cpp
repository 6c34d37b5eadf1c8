/*
 * Checks that restricting a folder tree reaches its nested folders without changing files or
 * following links, and that the web view's folder is derived from an environment variable. The
 * first test builds a real tree in the temporary folder and compares modes afterwards; the second
 * only compares a path.
 */
#include "platform/data_dirs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace nestkeep::platform;

namespace {

// symlink_status reads the entry itself, so a link would not report the mode of the folder behind
// it.
fs::perms mode_of(const fs::path& p) { return fs::symlink_status(p).permissions() & fs::perms::all; }

// A folder tree as the web view leaves it (subfolders 0755, files 0644),
// with a link to a folder elsewhere: the folders become 0700, files and the
// folder behind the link keep their modes.
TEST(DataDirs, TheWebViewsFolderTreeBecomesTheOwnersAlone) {
  std::string tmpl = (fs::temp_directory_path() / "nk-data-dirs-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path root(tmpl);
  const fs::path tree = root / "WebView";
  const fs::path elsewhere = root / "elsewhere";
  const auto shared = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                      fs::perms::others_exec;
  const auto file_mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
  for (const fs::path& folder : {tree / "Data" / "storage", tree / "Cache" / "WebKitCache" / "Version 17", elsewhere}) {
    fs::create_directories(folder);
  }
  // The modes given at creation depend on the umask, so they are set explicitly to start from a
  // known state.
  for (const auto& entry : fs::recursive_directory_iterator(root)) fs::permissions(entry.path(), shared);
  fs::permissions(tree, shared);
  std::ofstream(tree / "Data" / "storage" / "origins") << "x";
  fs::permissions(tree / "Data" / "storage" / "origins", file_mode);
  // Following this link would turn `elsewhere` into 0700, which the check on its mode below would
  // show.
  fs::create_directory_symlink(elsewhere, tree / "Data" / "link");

  restrict_folder_tree_to_owner(tree.string());

  for (const fs::path& folder : {tree, tree / "Data", tree / "Data" / "storage", tree / "Cache",
                                 tree / "Cache" / "WebKitCache", tree / "Cache" / "WebKitCache" / "Version 17"}) {
    EXPECT_EQ(mode_of(folder), fs::perms::owner_all) << folder;
  }
  EXPECT_EQ(mode_of(tree / "Data" / "storage" / "origins"), file_mode);
  EXPECT_EQ(mode_of(elsewhere), shared);
  fs::remove_all(root);
}

TEST(DataDirs, TheWebViewsFolderIsInTheApplicationsFolder) {
  // The last argument replaces a value already in the environment, so the result does not depend
  // on the machine.
  ASSERT_EQ(::setenv("LOCALAPPDATA", "/data/user", 1), 0);
  EXPECT_EQ(web_view_dir(), "/data/user/Programs/Nestkeep/WebView");
}

}  // namespace
