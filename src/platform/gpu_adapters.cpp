/*
 * Asks Vulkan which graphics adapters exist and how large their memory heaps are. The loader is
 * opened at run time and the functions are fetched by name, so the program starts without Vulkan
 * installed. The path runs from the loader to a short-lived instance, then to its devices, with
 * one GpuAdapter built for each. The instance must be destroyed before the library is unloaded,
 * which the order of the local variables ensures.
 */
#include "platform/gpu_adapters.h"

#include <dlfcn.h>

#define VK_NO_PROTOTYPES
#include <vulkan/vulkan.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace nestkeep::platform {
namespace {

// Closes the loader on every return path. It must outlive the function pointers taken from the
// library, since they point into its code.
struct Library {
  void* handle = nullptr;
  ~Library() {
    if (handle) dlclose(handle);
  }
};

std::unexpected<FileError> vulkan_failure(std::string text) { return std::unexpected(FileError{0, std::move(text)}); }

}  // namespace

std::expected<std::vector<GpuAdapter>, FileError> list_gpu_adapters() { return list_gpu_adapters_from("libvulkan.so.1"); }

std::expected<std::vector<GpuAdapter>, FileError> list_gpu_adapters_from(const char* loader) {
  Library lib;
  // RTLD_NOW resolves undefined functions at once, so a loader that cannot be linked fails here
  // and not at a later call. RTLD_LOCAL keeps its symbols out of other libraries' lookups.
  lib.handle = dlopen(loader, RTLD_NOW | RTLD_LOCAL);
  if (!lib.handle) return std::vector<GpuAdapter>{};  // no loader: no adapter
  auto get_proc = reinterpret_cast<PFN_vkGetInstanceProcAddr>(dlsym(lib.handle, "vkGetInstanceProcAddr"));
  if (!get_proc) return vulkan_failure("the Vulkan loader has no vkGetInstanceProcAddr");
  // Without an instance only global functions such as vkCreateInstance can be looked up; the rest
  // are fetched with the instance below.
  auto create = reinterpret_cast<PFN_vkCreateInstance>(get_proc(nullptr, "vkCreateInstance"));
  if (!create) return vulkan_failure("the Vulkan loader has no vkCreateInstance");
  VkApplicationInfo app{};
  app.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
  app.pApplicationName = "Nestkeep";
  app.apiVersion = VK_API_VERSION_1_0;
  VkInstanceCreateInfo info{};
  info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
  info.pApplicationInfo = &app;
  VkInstance instance = VK_NULL_HANDLE;
  const VkResult created = create(&info, nullptr, &instance);
  if (created == VK_ERROR_INCOMPATIBLE_DRIVER || created == VK_ERROR_INITIALIZATION_FAILED) {
    return std::vector<GpuAdapter>{};  // no driver: no adapter
  }
  if (created != VK_SUCCESS) return vulkan_failure("vkCreateInstance failed (" + std::to_string(created) + ")");
  auto destroy = reinterpret_cast<PFN_vkDestroyInstance>(get_proc(instance, "vkDestroyInstance"));
  // Declared after `lib`, so it runs first on return, while the loader's code is still mapped.
  // From here on, early returns also destroy the instance.
  std::unique_ptr<VkInstance_T, std::function<void(VkInstance)>> guard(
      instance, [destroy](VkInstance i) { if (destroy) destroy(i, nullptr); });
  auto enumerate =
      reinterpret_cast<PFN_vkEnumeratePhysicalDevices>(get_proc(instance, "vkEnumeratePhysicalDevices"));
  auto properties =
      reinterpret_cast<PFN_vkGetPhysicalDeviceProperties>(get_proc(instance, "vkGetPhysicalDeviceProperties"));
  auto memory = reinterpret_cast<PFN_vkGetPhysicalDeviceMemoryProperties>(
      get_proc(instance, "vkGetPhysicalDeviceMemoryProperties"));
  if (!enumerate || !properties || !memory) return vulkan_failure("the Vulkan instance lacks a device query");
  // The usual two calls: with a null array Vulkan only reports the count, and the second call
  // fills at most that many entries and writes back how many it filled.
  std::uint32_t count = 0;
  const VkResult counted = enumerate(instance, &count, nullptr);
  // A loader whose drivers match no GPU answers "initialization failed"
  // ("Failed to detect any valid GPUs in the current config"): no adapter.
  if (counted == VK_ERROR_INITIALIZATION_FAILED || counted == VK_ERROR_INCOMPATIBLE_DRIVER) {
    return std::vector<GpuAdapter>{};
  }
  if (counted != VK_SUCCESS) return vulkan_failure("vkEnumeratePhysicalDevices failed");
  if (count == 0) return std::vector<GpuAdapter>{};
  std::vector<VkPhysicalDevice> devices(count);
  const VkResult listed = enumerate(instance, &count, devices.data());
  // VK_INCOMPLETE means there are now more devices than were counted; those that fit are still
  // listed.
  if (listed != VK_SUCCESS && listed != VK_INCOMPLETE) return vulkan_failure("vkEnumeratePhysicalDevices failed");
  // Fewer devices than counted would leave null handles at the end, which must not reach the
  // queries below.
  devices.resize(count);
  std::vector<GpuAdapter> out;
  for (VkPhysicalDevice device : devices) {
    VkPhysicalDeviceProperties p{};
    properties(device, &p);
    VkPhysicalDeviceMemoryProperties m{};
    memory(device, &m);
    GpuAdapter a;
    a.name = p.deviceName;
    a.software = p.deviceType == VK_PHYSICAL_DEVICE_TYPE_CPU;
    // An integrated GPU's device-local memory is the system's memory.
    const bool own_memory = p.deviceType == VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU ||
                            p.deviceType == VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU;
    for (std::uint32_t i = 0; i < m.memoryHeapCount; ++i) {
      const auto& heap = m.memoryHeaps[i];
      const bool local = (heap.flags & VK_MEMORY_HEAP_DEVICE_LOCAL_BIT) != 0;
      // The largest heap counts, not the sum. A discrete card with device-local heaps of 8 GiB and
      // 256 MiB and a 16 GiB system heap gives 8 GiB dedicated and 16 GiB shared; an integrated
      // GPU with one 12 GiB device-local heap gives 0 dedicated and 12 GiB shared.
      if (local && own_memory) {
        a.dedicated_bytes = std::max<std::uint64_t>(a.dedicated_bytes, heap.size);
      } else {
        a.shared_bytes = std::max<std::uint64_t>(a.shared_bytes, heap.size);
      }
    }
    out.push_back(std::move(a));
  }
  return out;
}

}  // namespace nestkeep::platform
