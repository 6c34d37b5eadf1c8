/*
 * Decodes, checks, compares and reads the backend settings. Decoding tests only the shape and the
 * types, so a decoded value can still hold an unknown mode or a count that does not fit its mode;
 * the validation has to run as a separate step before the values are relied on.
 */
#include "local_ai/backend_config.h"

#include "local_ai/strict_json.h"

namespace nestkeep::local_ai {

std::expected<LayerConfig, std::string> validate_layer_config(const std::string& mode, std::uint32_t layers) {
  // Mode and count must agree: "custom" with 0 passes, while "custom" with 1000, "maximum" with
  // 998 and "cpu" with 1 are refused.
  const bool ok = (mode == "cpu" && layers == 0) || (mode == "custom" && layers <= 999) ||
                  (mode == "maximum" && layers == 999);
  if (!ok) return std::unexpected("AI_GPU_LAYERS_INVALID");
  return LayerConfig{mode, layers};
}

std::expected<void, std::string> validate_backend_config(const BackendConfigValue& c) {
  if (c.mode != "cpu" && c.mode != "vulkan" && c.mode != "auto" && c.mode != "cuda") {
    return std::unexpected("AI_BACKEND_INVALID");
  }
  if (auto ok = validate_layer_config(c.cuda.mode, c.cuda.layers); !ok) return std::unexpected(ok.error());
  if (auto ok = validate_layer_config(c.vulkan.mode, c.vulkan.layers); !ok) return std::unexpected(ok.error());
  return {};
}

BackendConfigValue default_backend_config(const LayerConfig& layers) {
  // The given layers become the vulkan part only; cuda gets the maximum. For example, custom/20
  // gives mode "auto" with cuda 999 and vulkan 20, and cpu/0 gives mode "cpu".
  return BackendConfigValue{layers.mode == "cpu" ? "cpu" : "auto", LayerConfig{"maximum", 999}, layers};
}

bool backend_config_equals(const BackendConfigValue& a, const BackendConfigValue& b) {
  return a.mode == b.mode && a.cuda.mode == b.cuda.mode && a.cuda.layers == b.cuda.layers &&
         a.vulkan.mode == b.vulkan.mode && a.vulkan.layers == b.vulkan.layers;
}

// The choice rests on the backend argument alone and c.mode is not consulted; a name other than
// the two GPU backends gives 0 layers.
std::uint32_t gpu_layers_for_backend(const BackendConfigValue& c, const std::string& backend) {
  if (backend == "cuda") return c.cuda.layers;
  if (backend == "vulkan") return c.vulkan.layers;
  return 0;
}

namespace {
std::expected<LayerConfig, std::string> decode_layers(const Json* v, const char* name) {
  if (!v) return std::unexpected(std::string("missing field `") + name + "`");
  auto f = record_fields(*v, {"mode", "layers"}, false);
  // The fields come back in the order of the name list, so index 0 is the mode and index 1 the
  // count; a null entry is refused here before it is decoded.
  if (!f || !(*f)[0] || !(*f)[1]) return std::unexpected(std::string("invalid value for `") + name + "`");
  auto mode = json_text((*f)[0]);
  auto layers = json_u32((*f)[1]);
  if (!mode || !layers) return std::unexpected(std::string("invalid type in `") + name + "`");
  return LayerConfig{*mode, *layers};
}
}  // namespace

std::expected<BackendConfigValue, std::string> decode_backend_config(const Json& value) {
  auto f = record_fields(value, {"mode", "cuda", "vulkan"}, false);
  if (!f) return std::unexpected("invalid value: expected struct BackendConfig with fields mode, cuda, vulkan");
  auto mode = json_text((*f)[0]);
  if (!mode) return std::unexpected("missing or invalid field `mode`");
  auto cuda = decode_layers((*f)[1], "cuda");
  if (!cuda) return std::unexpected(cuda.error());
  auto vulkan = decode_layers((*f)[2], "vulkan");
  if (!vulkan) return std::unexpected(vulkan.error());
  return BackendConfigValue{*mode, *cuda, *vulkan};
}

}  // namespace nestkeep::local_ai
