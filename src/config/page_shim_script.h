#pragma once
// The page-side bridge script (web/bridge/pageShim.js), embedded at build time.
// It holds two placeholders that a host fills in before installing it:
// "__NESTKEEP_TRANSPORT__" (inside a string literal) and __NESTKEEP_SECRET__
// (a JSON literal). See shell/page_shim.h.
#include <string_view>

namespace nestkeep::config {
std::string_view page_shim_script();
}  // namespace nestkeep::config
