# Durability test of document saves (kill loop, full disk, read-only folder).
add_executable(nk_files_durability ${CMAKE_SOURCE_DIR}/tests/native/files/durability.cpp)
target_link_libraries(nk_files_durability PRIVATE nk_core nk_assets)
add_test(NAME files_durability COMMAND nk_files_durability 200)
set_tests_properties(files_durability PROPERTIES TIMEOUT 120)

# Encryption benchmark (bench/files/run_encryption_bench.sh).
if(EXISTS ${CMAKE_SOURCE_DIR}/bench/files/encryption_bench.cpp)
  add_executable(nk_bench_encryption ${CMAKE_SOURCE_DIR}/bench/files/encryption_bench.cpp)
  target_link_libraries(nk_bench_encryption PRIVATE nk_core nk_assets PkgConfig::SODIUM)
endif()

# Base64 of a 20 MiB document (bench/files/README.md).
add_executable(nk_bench_base64 ${CMAKE_SOURCE_DIR}/bench/files/base64_bench.cpp)
target_link_libraries(nk_bench_base64 PRIVATE nk_core)
