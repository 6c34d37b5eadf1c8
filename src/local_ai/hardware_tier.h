#pragma once
// The model tier this machine's graphics memory suits.
#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <vector>

#include "bridge/json.h"
#include "platform/gpu_adapters.h"

namespace nestkeep::local_ai {

struct HardwareRecommendation {
  std::string model_type;
  bool cpu_likely = false;
};
Json recommendation_to_json(const HardwareRecommendation& r);

// V > 32,000 MiB: advanced; V > 16,000 MiB: medium; else basic, processor
// likely when V and S are both below 8 GiB.
HardwareRecommendation recommend_tier(std::uint64_t dedicated, std::uint64_t shared);

using AdapterSource = std::function<std::expected<std::vector<platform::GpuAdapter>, std::string>()>;
// Largest dedicated and shared memory over the non-software adapters; a
// failure of the source is "AI_GPU_DETECTION_FAILED".
std::expected<HardwareRecommendation, std::string> hardware_recommendation(const AdapterSource& source);

}  // namespace nestkeep::local_ai
