# Extra build pieces of src/files (included by the top CMakeLists).

# Encryption benchmark: bench/files/encryption_bench.cpp (run it with
# bench/files/run_encryption_bench.sh).
add_executable(nk_bench_encryption ${CMAKE_SOURCE_DIR}/bench/files/encryption_bench.cpp)
target_link_libraries(nk_bench_encryption PRIVATE nk_core nk_assets)

# libFuzzer target over the encrypted-file reader. Only a clang that has
# libFuzzer and std::expected can build it inside this project; otherwise
# tests/native/crypto/fuzz.sh builds it on its own with clang.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
  check_cxx_source_compiles([=[
    #include <expected>
    #include <cstdint>
    #include <cstddef>
    std::expected<int, int> nk_probe() { return 1; }
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return *nk_probe() - 1; }
  ]=] NK_HAVE_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
  if(NK_HAVE_LIBFUZZER)
    add_executable(nk_encrypted_format_fuzz
      ${CMAKE_SOURCE_DIR}/src/files/fuzz/encrypted_format_fuzz.cpp
      ${CMAKE_SOURCE_DIR}/src/files/encrypted_format.cpp
      ${CMAKE_SOURCE_DIR}/src/platform/secure_random.cpp)
    target_include_directories(nk_encrypted_format_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(nk_encrypted_format_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(nk_encrypted_format_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(nk_encrypted_format_fuzz PRIVATE PkgConfig::SODIUM PkgConfig::ARGON2 OpenSSL::Crypto)
  endif()
endif()
