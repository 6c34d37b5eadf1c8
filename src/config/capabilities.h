#pragma once
// The framework operations the page may call, granted to window "main" only
// and only to pages of the application's own origin. The program's own
// commands never pass through this table.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nestkeep::config {

struct CapabilityGrant {
  bool local_origin_only = true;
  std::vector<std::string> window_patterns;  // exact labels here: "main"
  std::vector<std::string> webview_patterns;
};

class CapabilityTable {
 public:
  CapabilityTable();
  // The matching grant, or nothing.
  const CapabilityGrant* check(std::string_view operation, std::string_view window_label,
                               std::string_view webview_label, bool is_local) const;
  bool is_known(std::string_view operation) const;
  std::size_t size() const { return allowed_.size(); }
  const std::map<std::string, std::vector<CapabilityGrant>, std::less<>>& allowed() const { return allowed_; }

 private:
  std::map<std::string, std::vector<CapabilityGrant>, std::less<>> allowed_;
};

// Every framework operation the host knows (granted or not).
const std::vector<std::string_view>& known_framework_operations();

// "Command {op} not allowed by ACL"
std::string not_allowed_text(std::string_view operation);

// Glob match with '*' and '?' as a window-label pattern.
bool glob_match(std::string_view pattern, std::string_view text);

}  // namespace nestkeep::config
