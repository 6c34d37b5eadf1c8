#pragma once
// The updater's commands: check (keeps the offer as the pending update under
// a resource number), download-verify-and-hand-off of the pending update,
// and release of a pending update. The client, the configuration and the
// launcher are injected so that tests drive them against a stand-in.
#include <cstdint>
#include <functional>
#include <memory>

#include "bridge/app_handle.h"
#include "bridge/command_result.h"
#include "update/installer_launcher.h"
#include "update/update_client.h"

namespace nestkeep::update {

struct UpdaterServices {
  std::function<UpdaterConfig()> config = build_updater_config;
  std::function<std::shared_ptr<InstallerLauncher>()> launcher = [] {
    return std::shared_ptr<InstallerLauncher>(detached_installer_launcher());
  };
  std::function<std::expected<std::string, std::string>(const std::string&, std::span<const std::uint8_t>)> stage =
      stage_verified_installer;
};

// The services the catalogue uses (tests replace them).
UpdaterServices& updater_services();

// The event that carries download progress: {channel, event, data}.
inline constexpr const char* kUpdateDownloadEvent = "nestkeep://update-download";

// null, or {rid, currentVersion, version, date, body, rawJson}.
CommandResult check_application_update();
// Downloads the pending update `rid`, verifies it, stages it, registers the
// hand-off and asks the application to exit (the exit step runs first, then
// the installer starts). Answers {handedOff: true}.
CommandResult install_application_update(std::uint64_t rid, const std::string& channel, bridge::AppHandle& app);
CommandResult release_application_update(std::uint64_t rid);

}  // namespace nestkeep::update
