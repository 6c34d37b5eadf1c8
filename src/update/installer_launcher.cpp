/*
 * Writes an installer's bytes to a uniquely named executable under the application's folder and
 * starts it later, at exit. The caller stages the bytes, stores the returned path with a launcher
 * in one process-wide slot guarded by a mutex, and the exit sequence empties that slot and
 * launches. No signature is checked here, so the bytes must be verified before staging.
 */
#include "update/installer_launcher.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/data_dirs.h"
#include "platform/detached_launch.h"
#include "platform/secure_random.h"

namespace nestkeep::update {
namespace {

class DetachedLauncher final : public InstallerLauncher {
 public:
  std::expected<void, std::string> launch(const std::string& path) override {
    auto started = platform::launch_detached(path, {});
    if (!started) return std::unexpected("The update installer could not be started (os error " + std::to_string(started.error().error_number) + ")");
    return {};
  }
};

struct Handoff {
  std::string path;
  std::shared_ptr<InstallerLauncher> launcher;
};

std::mutex& handoff_mutex() {
  static std::mutex mutex;
  return mutex;
}

// Takes no lock itself: callers hold handoff_mutex() for as long as they use the returned
// reference.
std::optional<Handoff>& pending() {
  static std::optional<Handoff> handoff;
  return handoff;
}

// The version becomes part of a file name, so only ASCII letters, digits, '.' and '-' pass.
// "1.8.0-rc.1" is accepted; "1.8.0+b5" and "../x" are not, and staging then writes "update" in its
// place.
bool safe_version_text(std::string_view version) {
  if (version.empty() || version.size() > 64) return false;
  for (char c : version) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-';
    if (!ok) return false;
  }
  return version != "." && version != "..";
}

std::string written_error(const platform::FileError& error) {
  return "The update installer could not be written (os error " + std::to_string(error.error_number) + ")";
}

}  // namespace

std::unique_ptr<InstallerLauncher> detached_installer_launcher() { return std::make_unique<DetachedLauncher>(); }

std::expected<std::string, std::string> stage_verified_installer(const std::string& version,
                                                                 std::span<const std::uint8_t> bytes) {
  const std::string folder = platform::nestkeep_app_dir() + "/updates";
  if (auto made = platform::ensure_private_dir(platform::nestkeep_app_dir()); !made) return std::unexpected(std::move(made.error().message));
  if (auto made = platform::ensure_private_dir(folder); !made) return std::unexpected(std::move(made.error().message));
  // A fresh name each time: an earlier file is never reused or overwritten.
  const auto suffix = platform::secure_random_hex(8);
  if (!suffix) return std::unexpected(written_error(suffix.error()));
  const std::string name = "nestkeep-" + (safe_version_text(version) ? version : std::string("update")) + "-" + *suffix + ".run";
  const std::string path = folder + "/" + name;
  if (auto written = platform::write_private_executable(path, bytes); !written) return std::unexpected(written_error(written.error()));
  return path;
}

void set_pending_handoff(std::string installer_path, std::shared_ptr<InstallerLauncher> launcher) {
  std::lock_guard lock(handoff_mutex());
  pending() = Handoff{std::move(installer_path), std::move(launcher)};
}

bool has_pending_handoff() {
  std::lock_guard lock(handoff_mutex());
  return pending().has_value();
}

bool run_pending_handoff() {
  // The hand-off is moved out under the lock and launched after its release. A second call finds
  // the slot empty, so nothing starts twice, and a slow launch does not block the other functions.
  std::optional<Handoff> handoff;
  {
    std::lock_guard lock(handoff_mutex());
    handoff.swap(pending());
  }
  // Nothing pending counts as success.
  if (!handoff) return true;
  auto started = handoff->launcher->launch(handoff->path);
  if (!started) std::fprintf(stderr, "%s\n", started.error().c_str());
  return started.has_value();
}

}  // namespace nestkeep::update
