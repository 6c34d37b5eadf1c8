#pragma once
// AiStatus: the snapshot most local-AI commands answer.
#include <cstdint>
#include <optional>
#include <string>

#include "local_ai/pack_manifest.h"
#include "bridge/json.h"

namespace nestkeep::local_ai {

struct AiStatus {
  std::string phase = "absent";
  std::optional<std::string> installed_pack_version;
  std::optional<std::string> model_name;
  std::optional<ModelIdentity> model_identity;
  std::optional<double> progress;
  std::optional<std::string> backend;
  std::optional<std::uint32_t> context_size;
  std::optional<std::string> error_code;
  bool engine_running = false;
};

// Every key written, absent values as null.
Json status_to_json(const AiStatus& status);
// A status carrying its phase alone.
AiStatus new_status_with_phase(std::string phase);
// Phase with the pack's version, display name and identity.
AiStatus status_for_pack(std::string phase, const PackDescriptor& pack);

}  // namespace nestkeep::local_ai
