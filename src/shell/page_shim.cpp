#include "shell/page_shim.h"

#include "bridge/json.h"
#include "config/page_shim_script.h"

namespace nestkeep::shell {
namespace {

void replace_once(std::string& text, std::string_view placeholder, std::string_view value) {
  if (auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
}

// The embedded script with its transport and secret filled in; the secret
// reaches the script as a JSON literal, never as raw text.
std::string page_shim(std::string_view transport, const std::string& secret) {
  std::string script(config::page_shim_script());
  replace_once(script, "__NESTKEEP_TRANSPORT__", transport);
  replace_once(script, "__NESTKEEP_SECRET__", Json(secret).dump());
  return script;
}

}  // namespace

std::string webkit_page_shim(const std::string& key) { return page_shim("webkit", key); }

std::string http_page_shim(const std::string& token) { return page_shim("http", token); }

}  // namespace nestkeep::shell
