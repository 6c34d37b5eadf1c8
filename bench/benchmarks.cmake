# Benchmark programs (not tests). Built with the project; run by the scripts in bench/.
add_executable(nk_bench_empty_window ${CMAKE_SOURCE_DIR}/bench/startup/empty_window.cpp)
target_link_libraries(nk_bench_empty_window PRIVATE PkgConfig::WEBKIT)

# Market-data client against the HTTPS stand-in (bench/market/run_request_bench.sh).
add_executable(nk_bench_market_request ${CMAKE_SOURCE_DIR}/bench/market/request_bench.cpp)
target_link_libraries(nk_bench_market_request PRIVATE nk_core)
target_compile_definitions(nk_bench_market_request PRIVATE NK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_executable(nk_bench_pack_install EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/packs/pack_install_bench.cpp)
target_link_libraries(nk_bench_pack_install PRIVATE nk_core nk_standin_packs)

# MCP endpoint under load against cpp-httplib's hello world (bench/mcp/README.md).
add_executable(nk_bench_mcp_endpoint ${CMAKE_SOURCE_DIR}/bench/mcp/endpoint_bench.cpp)
target_link_libraries(nk_bench_mcp_endpoint PRIVATE nk_core PkgConfig::HTTPLIB)
# MCP endpoint under a flood of connections without a token (bench/mcp/README.md).
add_executable(nk_bench_mcp_flood ${CMAKE_SOURCE_DIR}/bench/mcp/flood_bench.cpp)
target_link_libraries(nk_bench_mcp_flood PRIVATE nk_core)
# MCP endpoint under a stream of refused requests, per logging mode (bench/mcp/README.md).
add_executable(nk_bench_mcp_refusals ${CMAKE_SOURCE_DIR}/bench/mcp/refusal_bench.cpp)
target_link_libraries(nk_bench_mcp_refusals PRIVATE nk_core)

# The bridge benchmark's baseline: a bare WebKitGTK script message answered at once (bench/bridge/run.mjs).
add_executable(nk_bench_message_floor ${CMAKE_SOURCE_DIR}/bench/bridge/message_floor.cpp)
target_link_libraries(nk_bench_message_floor PRIVATE nk_host_all)
