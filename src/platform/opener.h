#pragma once
// Opens an already checked URL with the desktop's default handler, without a shell.
#include <expected>
#include <string>

namespace nestkeep::platform {
[[nodiscard]] std::expected<void, std::string> open_with_default_handler(const std::string& checked_url);
}  // namespace nestkeep::platform
