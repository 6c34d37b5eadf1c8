#pragma once
// The application's own origin in the desktop window.
#include <string_view>

namespace nestkeep::host {

inline constexpr const char* kScheme = "nestkeep";
inline constexpr const char* kOrigin = "nestkeep://app";
inline constexpr const char* kStartUrl = "nestkeep://app/index.html";

// True for the origin itself and every address below it.
inline bool is_app_uri(const char* uri) {
  if (uri == nullptr) return false;
  std::string_view u(uri);
  std::string_view origin(kOrigin);
  return u.substr(0, origin.size()) == origin && (u.size() == origin.size() || u[origin.size()] == '/');
}

}  // namespace nestkeep::host
