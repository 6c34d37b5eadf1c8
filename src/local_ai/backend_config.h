#pragma once
// Backend configuration (which compute backend, how many layers on the GPU)
// and its checks.
#include <cstdint>
#include <expected>
#include <string>

#include "bridge/json.h"

namespace nestkeep::local_ai {

struct LayerConfig {
  std::string mode;  // "maximum", "cpu" or "custom"
  std::uint32_t layers = 0;
};
struct BackendConfigValue {
  std::string mode;  // "auto", "cuda", "vulkan" or "cpu"
  LayerConfig cuda;
  LayerConfig vulkan;
};

// "cpu" with 0, "custom" with 0..999, "maximum" with 999; else "AI_GPU_LAYERS_INVALID".
std::expected<LayerConfig, std::string> validate_layer_config(const std::string& mode, std::uint32_t layers);
// Mode first ("AI_BACKEND_INVALID"), then cuda, then vulkan.
std::expected<void, std::string> validate_backend_config(const BackendConfigValue& config);
BackendConfigValue default_backend_config(const LayerConfig& layers);
bool backend_config_equals(const BackendConfigValue& a, const BackendConfigValue& b);
std::uint32_t gpu_layers_for_backend(const BackendConfigValue& config, const std::string& backend);
// Decodes {mode, cuda, vulkan} with exactly those keys (and {mode, layers}
// inside); the error is the bridge's decoding text.
std::expected<BackendConfigValue, std::string> decode_backend_config(const Json& value);

}  // namespace nestkeep::local_ai
