#pragma once
// The members of AiState. Each has its own lock; flags are atomics.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "local_ai/ai_state.h"
#include "local_ai/ai_status.h"
#include "local_ai/catalog_offers.h"
#include "local_ai/service_config.h"

namespace nestkeep::local_ai {

struct CatalogCacheEntry {
  std::string entity_tag;  // exactly 66 bytes, quotes included
  std::vector<LocalAiCatalogOffer> offers;
  std::chrono::steady_clock::time_point expiry;
};

struct AiState {
  // Where the maker's service is and the client key it expects.
  MakerService service = configured_maker_service();
  // The monotonic clock (replaceable by tests).
  std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };

  std::mutex status_lock;
  AiStatus status;

  std::mutex catalog_lock;
  std::optional<CatalogCacheEntry> catalog;

  std::mutex selected_lock;
  std::optional<std::string> selected_model_key;

  std::mutex engine_lock;

  std::atomic<bool> stopping{false};
  std::atomic<bool> download_cancel{false};
  std::atomic<bool> generation_cancel{false};
  std::atomic<bool> calibration_busy{false};
  std::atomic<bool> calibration_cancel{false};
  std::atomic<bool> exit_done{false};
};

// Replaces the snapshot.
void store_ai_status(AiState& state, AiStatus status);
AiStatus clone_ai_status(AiState& state);
// Stores {phase "error", errorCode code} and answers the code as the error.
std::unexpected<std::string> fail_with_status(AiState& state, const std::string& code);
// Stores "installed" for the selected pack when its manifest reads, else
// "absent"; answers the stored status.
AiStatus reset_status_after_stop(AiState& state);
std::optional<std::string> selected_model_key(AiState& state);
// The descriptor of the selected pack's manifest ("AI_PACK_MISSING" when
// none is selected).
std::expected<PackDescriptor, std::string> read_selected_manifest(AiState& state);
// Stops the running inference server, if any.
std::expected<void, std::string> stop_running_engine(AiState& state);

}  // namespace nestkeep::local_ai
