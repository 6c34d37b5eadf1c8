#pragma once
// Opens an already checked URL with the desktop's default handler, without a shell.
#include <expected>
#include <string>

#include "platform/file_error.h"

namespace nestkeep::platform {
// A failure reported by the desktop (not an errno) has error number 0.
[[nodiscard]] std::expected<void, FileError> open_with_default_handler(const std::string& checked_url);
}  // namespace nestkeep::platform
