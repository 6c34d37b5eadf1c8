#pragma once
// The hand-off of a verified update installer. Linux has no passive
// installer mode: the verified bytes are written to a private executable file
// and started as a program of its own once the application's exit step has
// run (settings saver joined, engines stopped); then the process ends.
#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>

namespace nestkeep::update {

class InstallerLauncher {
 public:
  virtual ~InstallerLauncher() = default;
  // Starts the installer at `path` (a private file holding verified bytes).
  [[nodiscard]] virtual std::expected<void, std::string> launch(const std::string& path) = 0;
};

// Starts the installer as a detached program (argument list, no shell).
std::unique_ptr<InstallerLauncher> detached_installer_launcher();

// Writes the verified bytes to a new private executable file under the
// application's folder ("updates/"), named for the version; answers its path.
[[nodiscard]] std::expected<std::string, std::string> stage_verified_installer(const std::string& version,
                                                                               std::span<const std::uint8_t> bytes);

// The hand-off waiting for the exit sequence: at most one; a later one
// replaces it.
void set_pending_handoff(std::string installer_path, std::shared_ptr<InstallerLauncher> launcher);
bool has_pending_handoff();

// Run by the exit sequence after its exit step: starts the pending installer,
// if any. Answers false when one was pending and could not be started.
bool run_pending_handoff();

}  // namespace nestkeep::update
