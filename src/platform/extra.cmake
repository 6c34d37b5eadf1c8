# International host names in external links are converted to their ASCII
# form with libidn2 (UTS #46 processing).
pkg_check_modules(IDN2 REQUIRED IMPORTED_TARGET libidn2)
target_link_libraries(nk_platform PRIVATE PkgConfig::IDN2)
target_link_libraries(nk_core INTERFACE PkgConfig::IDN2)
