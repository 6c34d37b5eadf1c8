#pragma once
// Graphics adapters and their memory, from Vulkan (the loader is opened at run
// time; without a loader, a driver or a device the list is empty).
#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "platform/file_error.h"

namespace nestkeep::platform {

struct GpuAdapter {
  std::string name;
  bool software = false;            // a CPU implementation (llvmpipe and the like)
  std::uint64_t dedicated_bytes = 0;  // largest device-local heap of a discrete or virtual GPU
  std::uint64_t shared_bytes = 0;     // largest heap the adapter shares with the system
};

// The adapters; the error (number 0) is a short description when Vulkan
// answered with a failure other than "no driver".
[[nodiscard]] std::expected<std::vector<GpuAdapter>, FileError> list_gpu_adapters();
// The same through the Vulkan loader library `loader` (tests pass a stand-in).
[[nodiscard]] std::expected<std::vector<GpuAdapter>, FileError> list_gpu_adapters_from(const char* loader);

}  // namespace nestkeep::platform
