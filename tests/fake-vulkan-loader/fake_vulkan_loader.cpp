// A Vulkan loader whose drivers match no GPU: instance creation succeeds and
// the enumeration of physical devices ends as the real loader ends it then
// ("Failed to detect any valid GPUs in the current config",
// VK_ERROR_INITIALIZATION_FAILED). Tests hand its path to
// platform::list_gpu_adapters_from.
#include <vulkan/vulkan.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

int instance_object = 0;

VKAPI_ATTR VkResult VKAPI_CALL create_instance(const VkInstanceCreateInfo*, const VkAllocationCallbacks*,
                                               VkInstance* instance) {
  *instance = reinterpret_cast<VkInstance>(&instance_object);
  return VK_SUCCESS;
}

VKAPI_ATTR void VKAPI_CALL destroy_instance(VkInstance, const VkAllocationCallbacks*) {}

VKAPI_ATTR VkResult VKAPI_CALL enumerate_devices(VkInstance, std::uint32_t* count, VkPhysicalDevice*) {
  std::fprintf(stderr, "ERROR: [Loader Message] Code 0 : setup_loader_term_phys_devs:  Failed to detect any valid GPUs in the current config\n");
  *count = 0;
  return VK_ERROR_INITIALIZATION_FAILED;
}

VKAPI_ATTR void VKAPI_CALL device_properties(VkPhysicalDevice, VkPhysicalDeviceProperties*) {}
VKAPI_ATTR void VKAPI_CALL memory_properties(VkPhysicalDevice, VkPhysicalDeviceMemoryProperties*) {}

}  // namespace

extern "C" VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL vkGetInstanceProcAddr(VkInstance, const char* name) {
  const struct {
    const char* name;
    PFN_vkVoidFunction fn;
  } table[] = {
      {"vkCreateInstance", reinterpret_cast<PFN_vkVoidFunction>(&create_instance)},
      {"vkDestroyInstance", reinterpret_cast<PFN_vkVoidFunction>(&destroy_instance)},
      {"vkEnumeratePhysicalDevices", reinterpret_cast<PFN_vkVoidFunction>(&enumerate_devices)},
      {"vkGetPhysicalDeviceProperties", reinterpret_cast<PFN_vkVoidFunction>(&device_properties)},
      {"vkGetPhysicalDeviceMemoryProperties", reinterpret_cast<PFN_vkVoidFunction>(&memory_properties)},
  };
  for (const auto& entry : table) {
    if (std::strcmp(entry.name, name) == 0) return entry.fn;
  }
  return nullptr;
}
