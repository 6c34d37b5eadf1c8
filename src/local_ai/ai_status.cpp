/*
 * Builds status snapshots and turns them into JSON. Both builders start from a default record, so
 * what they leave unset stays absent and is written as null.
 */
#include "local_ai/ai_status.h"

namespace nestkeep::local_ai {

Json status_to_json(const AiStatus& s) {
  Json j = Json::object();
  j["phase"] = s.phase;
  // Wrapping both branches in Json gives the conditional one type. The test is for presence, not
  // for the value, so a progress of 0 is written as 0 and not as null.
  j["installedPackVersion"] = s.installed_pack_version ? Json(*s.installed_pack_version) : Json(nullptr);
  j["modelName"] = s.model_name ? Json(*s.model_name) : Json(nullptr);
  j["modelIdentity"] = s.model_identity ? identity_to_json(*s.model_identity) : Json(nullptr);
  j["progress"] = s.progress ? Json(*s.progress) : Json(nullptr);
  j["backend"] = s.backend ? Json(*s.backend) : Json(nullptr);
  j["contextSize"] = s.context_size ? Json(*s.context_size) : Json(nullptr);
  j["errorCode"] = s.error_code ? Json(*s.error_code) : Json(nullptr);
  j["engineRunning"] = s.engine_running;
  return j;
}

AiStatus new_status_with_phase(std::string phase) {
  AiStatus s;
  s.phase = std::move(phase);
  return s;
}

AiStatus status_for_pack(std::string phase, const PackDescriptor& pack) {
  AiStatus s = new_status_with_phase(std::move(phase));
  s.installed_pack_version = pack.pack_version;
  s.model_name = model_display_name(pack);
  s.model_identity = pack_identity(pack);
  return s;
}

}  // namespace nestkeep::local_ai
