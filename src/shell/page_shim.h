#pragma once
// The page-side script each host installs before the page's own modules run.
#include <string>

namespace nestkeep::shell {
// The desktop window's shim; `key` is the per-process invocation key.
std::string webkit_page_shim(const std::string& key);
// The bridge host's shim (HTTP calls, server-sent events).
std::string http_page_shim(const std::string& token);
}  // namespace nestkeep::shell
