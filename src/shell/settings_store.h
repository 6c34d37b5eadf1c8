#pragma once
// The per-user settings file, settings.json in the application folder. The
// page owns its content and always saves the whole document; the back end
// only keeps `windowsWindow` (the saved window placement) across those saves.
// Every read and every read-merge-write goes through the store's one lock, and
// every version of the file is written whole, in one canonical pretty-printed
// form, through a temporary file that then replaces the target.
#include <atomic>
#include <chrono>
#include <expected>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/data_dirs.h"
#include "platform/file_io.h"
#include "platform/settings_file_ops.h"

namespace nestkeep::shell {

// A settings document in memory: objects keep their members sorted by key
// (byte order of the UTF-8 text) at every level.
using SettingsMap = nlohmann::json;

inline constexpr const char* kInvalidAppSettings = "Invalid application settings";
inline constexpr const char* kSettingsUnavailable = "Settings unavailable";
inline constexpr const char* kSettingsFolderUnavailable = "Settings folder unavailable";
inline constexpr const char* kInvalidUtf8 = "stream did not contain valid UTF-8";
// A save whose temporary file accepted no bytes at all.
using platform::kWriteAcceptedNothingText;
inline constexpr const char* kWindowGeometryKey = "windowsWindow";
// A settings path that names (itself or through symbolic links) a FIFO, a
// device or a socket: never read, never replaced.
inline constexpr const char* kSettingsNotRegularFile = "The settings file is not a regular file";

// Test seam: each member, when set, replaces the real step. Production code
// never sets it.
struct SettingsStoreFaults {
  // Called instead of the durable rename; answers as platform::replace_file_durably
  // (for example std::unexpected(platform::file_error(EBUSY)) for a busy target).
  std::function<std::expected<void, platform::FileError>(const std::string& target, const std::string& temp_path)>
      replace;
  // Called instead of each sleep between replacement attempts.
  std::function<void(std::chrono::milliseconds)> sleep;
  // Called once a save's temporary file exists, before the save holds it.
  std::function<void(const std::string& temp_path)> temp_created;
};

class SettingsStore {
 public:
  explicit SettingsStore(std::string path, SettingsStoreFaults faults = {});
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  const std::string& path() const { return path_; }
  const SettingsStoreFaults& faults() const { return faults_; }
  bool unavailable() const { return unavailable_.load(); }

  // Runs `fn` with the lock held. Answers "Settings unavailable" without
  // calling it once a previous holder was abandoned by an exception; an
  // exception escaping `fn` sets that state for the rest of the process.
  template <class T, class Fn>
  std::expected<T, std::string> with_lock(Fn&& fn) {
    std::lock_guard guard(lock_);
    if (unavailable_.load()) return std::unexpected(std::string(kSettingsUnavailable));
    try {
      return std::forward<Fn>(fn)();
    } catch (...) {
      unavailable_.store(true);
      return std::unexpected(std::string(kSettingsUnavailable));
    }
  }

 private:
  std::string path_;
  std::mutex lock_;
  std::atomic<bool> unavailable_{false};
  SettingsStoreFaults faults_;
};

// The settings file's path: <data folder>/Programs/Nestkeep/settings.json.
using platform::settings_file_path;

// The process-wide store, created on first use with settings_file_path().
SettingsStore& settings_store();

// The file's text exactly as stored, or nullopt when there is no file. Takes
// the lock for the read.
std::expected<std::optional<std::string>, std::string> read_settings_locked(SettingsStore& store);

// As read_settings_locked, for a caller that already holds the lock.
std::expected<std::optional<std::string>, std::string> read_settings_text(const SettingsStore& store);

// Parses text that must hold one JSON object; anything else gives
// "Invalid application settings".
std::expected<SettingsMap, std::string> parse_settings_object(std::string_view text);

// read_settings_text then parse_settings_object; a missing file gives an empty
// object. The caller holds the lock.
std::expected<SettingsMap, std::string> read_settings_map(const SettingsStore& store);

// As read_settings_map, for a caller about to replace the file. A file that
// cannot be read as settings at all (not JSON, not an object, a byte-order
// mark, nested too deep, not UTF-8) is first kept as a copy beside it,
// "settings.json.<YYYYmmdd-HHMMSS>[-N].damaged", and then counts as empty, so
// that the new settings can be written and nothing is lost. Any other failure
// (the file cannot be read) still refuses.
std::expected<SettingsMap, std::string> read_settings_map_for_update(const SettingsStore& store);

// Saves the page's whole settings document, keeping the stored window
// placement and dropping any that the content carries.
std::expected<void, std::string> store_app_settings(SettingsStore& store, std::string_view content);

// Writes the object in its canonical form through a temporary file and a
// durable replacement. The caller holds the lock. A symbolic link at the
// settings path is kept: the file it leads to is replaced, through a
// temporary file beside that file. Anything but a regular file (or nothing)
// at the end of the links is refused with kSettingsNotRegularFile. Other
// processes saving in the same folder at the same time are safe: the
// clean-up of abandoned temporary files never touches a save in flight.
std::expected<void, std::string> write_settings_file(const SettingsStore& store, const SettingsMap& settings);

// Replaces the settings file with the temporary file, retrying while the
// target is busy (after 25, 75 and 150 ms). The error is the last attempt's.
[[nodiscard]] std::expected<void, platform::FileError> replace_settings_file(const SettingsStore& store,
                                                                            const std::string& temp_path);
// As above, for the file that the settings path's links lead to.
[[nodiscard]] std::expected<void, platform::FileError> replace_settings_file(const SettingsStore& store,
                                                                            const std::string& target,
                                                                            const std::string& temp_path);

// The canonical text: two spaces of indentation, keys sorted, no final line
// break.
std::string canonical_settings_text(const SettingsMap& settings);

// Structural equality in which an integer never equals a number with a
// fraction (1 and 1.0 differ), while signed and unsigned integers of one value
// are equal.
bool same_settings_value(const SettingsMap& a, const SettingsMap& b);

}  // namespace nestkeep::shell
