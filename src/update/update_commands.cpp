/*
 * Carries the updater's commands from the front end to the update client and the installer
 * hand-off. A check stores its offer in a registry shared by the commands and answers with a
 * number; install and release name the offer by that number. The registry has its own lock, held
 * only for short look-ups and changes, never during network work.
 */
#include "update/update_commands.h"

#include <map>
#include <mutex>

namespace nestkeep::update {
namespace {

struct PendingUpdates {
  std::mutex mutex;
  // Numbers start at 1 and are not reused, so a released number cannot come to mean a later offer.
  std::uint64_t next = 1;
  std::map<std::uint64_t, UpdateOffer> offers;
};

PendingUpdates& pending_updates() {
  static PendingUpdates registry;
  return registry;
}

Json optional_text(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }

// `data` is present for Started and Progress only. An unknown length is sent as an explicit null,
// not left out.
Json event_payload(const std::string& channel, const DownloadEvent& event) {
  Json payload = Json::object();
  payload["channel"] = channel;
  switch (event.kind) {
    case DownloadEvent::Kind::Started:
      payload["event"] = "Started";
      payload["data"] = Json{{"contentLength", event.content_length ? Json(*event.content_length) : Json(nullptr)}};
      break;
    case DownloadEvent::Kind::Progress:
      payload["event"] = "Progress";
      payload["data"] = Json{{"chunkLength", event.chunk_length}};
      break;
    case DownloadEvent::Kind::Finished:
      payload["event"] = "Finished";
      break;
  }
  return payload;
}

}  // namespace

UpdaterServices& updater_services() {
  static UpdaterServices services;
  return services;
}

CommandResult check_application_update() {
  UpdaterConfig config = updater_services().config();
  auto found = check_for_update(config);
  if (!found) return std::unexpected(found.error());
  // Null means "up to date"; a failed check is an error instead.
  if (!*found) return Json(nullptr);
  UpdateOffer offer = std::move(**found);
  Json answer = Json::object();
  auto& registry = pending_updates();
  {
    std::lock_guard lock(registry.mutex);
    const std::uint64_t rid = registry.next++;
    answer["rid"] = rid;
    answer["currentVersion"] = offer.current_version;
    answer["version"] = offer.version;
    answer["date"] = optional_text(offer.date);
    answer["body"] = optional_text(offer.body);
    answer["rawJson"] = offer.raw;
    // The offer is moved away here, so every field of the answer has to be read from it before
    // this line.
    registry.offers.emplace(rid, std::move(offer));
  }
  return answer;
}

CommandResult install_application_update(std::uint64_t rid, const std::string& channel, bridge::AppHandle& app) {
  std::optional<UpdateOffer> offer;
  {
    auto& registry = pending_updates();
    std::lock_guard lock(registry.mutex);
    auto it = registry.offers.find(rid);
    // A copy is taken so that the download runs without the lock, and a release meanwhile cannot
    // pull the offer away. The entry stays in the registry, so a failed install can be tried again
    // with the same number.
    if (it != registry.offers.end()) offer = it->second;
  }
  if (!offer) return std::unexpected("No application update is ready to install.");
  UpdaterServices& services = updater_services();
  UpdaterConfig config = services.config();
  auto bytes = download_verified_installer(*offer, config,
                                           [&](const DownloadEvent& event) { app.emit_event(kUpdateDownloadEvent, event_payload(channel, event)); });
  if (!bytes) return std::unexpected(bytes.error());
  // Only the verified bytes reach the disk, and only they are started.
  auto staged = services.stage(offer->version, *bytes);
  if (!staged) return std::unexpected(staged.error());
  // The hand-off is registered before the exit is requested, so that it is already in place when
  // the exit step runs.
  set_pending_handoff(*staged, services.launcher());
  app.request_exit(0);
  return Json{{"handedOff", true}};
}

CommandResult release_application_update(std::uint64_t rid) {
  auto& registry = pending_updates();
  std::lock_guard lock(registry.mutex);
  // Erasing an unknown number does nothing, so releasing twice also answers null.
  registry.offers.erase(rid);
  return Json(nullptr);
}

}  // namespace nestkeep::update
