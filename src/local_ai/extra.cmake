# The HTTPS stand-in of the maker's pack service (tests and benchmarks only).
add_library(nk_standin_packs STATIC ${CMAKE_SOURCE_DIR}/tests/standin-packs/standin_packs.cpp)
target_link_libraries(nk_standin_packs PUBLIC PkgConfig::HTTPLIB OpenSSL::SSL OpenSSL::Crypto Threads::Threads)
if(TARGET nk_local_ai_tests)
  target_link_libraries(nk_local_ai_tests PRIVATE nk_standin_packs)
endif()

# The stand-in inference server (tests only).
add_executable(nk_standin_llama ${CMAKE_SOURCE_DIR}/tests/standin-llama/standin_llama.cpp
                                ${CMAKE_SOURCE_DIR}/tests/standin-llama/chat_script.cpp)
target_link_libraries(nk_standin_llama PRIVATE PkgConfig::HTTPLIB nlohmann_json::nlohmann_json Threads::Threads)
if(TARGET nk_local_ai_tests)
  add_dependencies(nk_local_ai_tests nk_standin_llama)
endif()

# A Vulkan loader whose drivers match no GPU, for the hardware recommendation's tests.
add_library(nk_fake_vulkan_loader SHARED ${CMAKE_SOURCE_DIR}/tests/fake-vulkan-loader/fake_vulkan_loader.cpp)
if(TARGET nk_local_ai_tests)
  add_dependencies(nk_local_ai_tests nk_fake_vulkan_loader)
endif()
