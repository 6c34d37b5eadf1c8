#pragma once
// A fresh folder per test and whole-file helpers for the settings tests.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace nestkeep::shell::testing_support {

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    for (;;) {
      path_ = std::filesystem::temp_directory_path() / ("nk-settings-" + std::to_string(rd()) + std::to_string(rd()));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Where the store keeps its file under this data folder.
  std::string settings_path() const { return (path_ / "Programs" / "Nestkeep" / "settings.json").string(); }

 private:
  std::filesystem::path path_;
};

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void write_file(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Names in `folder` other than settings.json (temporary files left behind).
inline int stray_files(const std::filesystem::path& folder) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename() != "settings.json") ++n;
  }
  return n;
}

}  // namespace nestkeep::shell::testing_support
