/*
 * Picks a model tier from graphics memory: the adapter list is reduced to one dedicated and one
 * shared maximum, which recommend_tier compares with fixed limits.
 */
#include "local_ai/hardware_tier.h"

#include <algorithm>

namespace nestkeep::local_ai {

Json recommendation_to_json(const HardwareRecommendation& r) {
  return Json{{"modelType", r.model_type}, {"cpuLikely", r.cpu_likely}};
}

HardwareRecommendation recommend_tier(std::uint64_t v, std::uint64_t s) {
  constexpr std::uint64_t kMiB = 1'048'576;
  constexpr std::uint64_t kEightGiB = 8'589'934'592ull;
  // The limits sit below the binary sizes, so 16 GiB (16,384 MiB) passes 16,000 and gives medium.
  if (v > 32'000 * kMiB) return {"advanced", false};
  if (v > 16'000 * kMiB) return {"medium", false};
  return {"basic", v < kEightGiB && s < kEightGiB};
}

std::expected<HardwareRecommendation, std::string> hardware_recommendation(const AdapterSource& source) {
  auto adapters = source();
  if (!adapters) return std::unexpected("AI_GPU_DETECTION_FAILED");
  std::uint64_t v = 0, s = 0;
  // The two maxima may come from different adapters; an empty list leaves both zero, hence basic
  // with cpu_likely true.
  for (const auto& a : *adapters) {
    if (a.software) continue;
    v = std::max(v, a.dedicated_bytes);
    s = std::max(s, a.shared_bytes);
  }
  return recommend_tier(v, s);
}

}  // namespace nestkeep::local_ai
