# The host tests link the host library, whose start-up code needs the
# embedded assets: name them again after it so the static link resolves.
if(TARGET nk_host_tests)
  target_link_libraries(nk_host_tests PRIVATE nk_assets)
endif()
