// Bodies of the status and pack commands.
#include <exception>

#include "local_ai/ai_commands.h"
#include "local_ai/ai_state_members.h"
#include "local_ai/catalog_client.h"
#include "local_ai/pack_download.h"
#include "local_ai/pack_install.h"
#include "local_ai/pack_licenses.h"
#include "local_ai/pack_paths.h"

namespace nestkeep::local_ai {
namespace {

// Runs a blocking body; an escaped exception becomes "<prefix><what>".
template <typename Body>
CommandResult run_task(const std::string& prefix, Body body) {
  // The body runs on the calling thread. An error it returns passes through without the prefix;
  // only a thrown exception gets it, so a body that throws "disk gone" under
  // "AI_PACK_TASK_FAILED:" gives "AI_PACK_TASK_FAILED:disk gone".
  try {
    return body();
  } catch (const std::exception& e) {
    return std::unexpected(prefix + e.what());
  } catch (...) {
    return std::unexpected(prefix + "unknown failure");
  }
}

Json models_to_json(const std::vector<LocalAiInstalledModel>& models) {
  Json out = Json::array();
  for (const auto& m : models) out.push_back(installed_model_to_json(m));
  return out;
}

}  // namespace

CommandResult local_ai_get_catalog(AiState& state) {
  // The lambda names its return type because its branches return different types, an unexpected
  // error text and a Json value, from which no common type could be deduced.
  return run_task("LOCAL_AI_CATALOG_TASK_FAILED:", [&]() -> CommandResult {
    auto offers = fetch_catalog(state, /*revalidate=*/false);
    if (!offers) return std::unexpected(offers.error());
    Json out = Json::array();
    for (const auto& o : *offers) out.push_back(offer_to_json(o));
    return out;
  });
}

CommandResult local_ai_list_installed_models() {
  auto models = list_installed_models();
  if (!models) return std::unexpected(models.error());
  return models_to_json(*models);
}

CommandResult local_ai_validate_model(const std::string& model_key) {
  return run_task("AI_PACK_TASK_FAILED:", [&]() -> CommandResult {
    auto model = validate_installed_model(model_key);
    if (!model) return std::unexpected(model.error());
    return installed_model_to_json(*model);
  });
}

CommandResult local_ai_scan_models() {
  return run_task("AI_PACK_TASK_FAILED:", [&]() -> CommandResult {
    auto models = scan_models();
    if (!models) return std::unexpected(models.error());
    return models_to_json(*models);
  });
}

CommandResult local_ai_check_disk_space(std::uint64_t required_bytes) {
  auto root = local_ai_root_dir();
  // The prefix is added here because the root folder's own error lacks it. Errors from
  // check_disk_space below already carry their code and pass unchanged.
  if (!root) return std::unexpected("AI_PACK_DISK_CHECK_FAILED:" + root.error());
  auto check = check_disk_space(*root, required_bytes);
  if (!check) return std::unexpected(check.error());
  return disk_space_to_json(*check);
}

CommandResult local_ai_select_model(const std::string& model_key, AiState& state) {
  // The selection comes first because read_selected_manifest takes no key: it finds the pack
  // through the state. The "installed" status is stored only after that manifest was read.
  if (auto ok = select_model_for_engine(state, model_key); !ok) return std::unexpected(ok.error());
  auto pack = read_selected_manifest(state);
  if (!pack) return std::unexpected(pack.error());
  AiStatus s = status_for_pack("installed", *pack);
  store_ai_status(state, s);
  return status_to_json(s);
}

CommandResult local_ai_clear_model_selection(AiState& state) {
  // The engine is stopped before the selection is cleared; if it cannot be stopped, the command
  // ends here with the selection and the status as they were set before.
  if (auto ok = stop_running_engine(state); !ok) return std::unexpected(ok.error());
  {
    // The inner block ends the lock before the status is stored, so selected_lock is not held
    // during store_ai_status.
    std::lock_guard guard(state.selected_lock);
    state.selected_model_key.reset();
  }
  AiStatus s = new_status_with_phase("absent");
  store_ai_status(state, s);
  return status_to_json(s);
}

CommandResult local_ai_download_model(const std::string& model, std::uint32_t version, AiState& state) {
  return run_task("AI_PACK_TASK_FAILED:", [&]() -> CommandResult {
    auto offer = find_catalog_model(state, model, version, /*revalidate=*/false);
    if (!offer) return std::unexpected(offer.error());
    auto status = download_pack(*offer, state);
    if (!status) {
      // A cancelled download is not recorded as a failure at this point, since
      // local_ai_cancel_download resets the status itself. The caller still receives the cancel
      // code as the error.
      if (status.error() != "AI_PACK_DOWNLOAD_CANCELLED") (void)fail_with_status(state, status.error());
      return std::unexpected(status.error());
    }
    return status_to_json(*status);
  });
}

CommandResult local_ai_cancel_download(AiState& state) {
  // Only raises the flag and does not wait: the running transfer sees it when its next bytes
  // arrive and then gives up. The next download_pack clears the flag again.
  state.download_cancel = true;
  return status_to_json(reset_status_after_stop(state));
}

CommandResult local_ai_install_model(const std::string& model, std::uint32_t version, AiState& state) {
  return run_task("AI_PACK_TASK_FAILED:", [&]() -> CommandResult {
    // The offer is looked up again with revalidation, unlike for the download, and install_pack is
    // not reached when the lookup fails.
    auto offer = find_catalog_model(state, model, version, /*revalidate=*/true);
    if (!offer) return std::unexpected(offer.error());
    auto status = install_pack(*offer, state);
    if (!status) return std::unexpected(status.error());
    return status_to_json(*status);
  });
}

CommandResult local_ai_uninstall_model(const std::string& model, std::uint32_t version, AiState& state) {
  auto status = uninstall_pack(state, model, version);
  if (!status) return std::unexpected(status.error());
  return status_to_json(*status);
}

CommandResult local_ai_license_notices() {
  try {
    return read_license_notices();
  } catch (...) {
    return std::unexpected("AI_LICENSE_READ_FAILED");
  }
}

}  // namespace nestkeep::local_ai
