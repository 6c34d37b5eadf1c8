#pragma once
// Licence notices of the installed packs, read with bounds everywhere.
#include <expected>
#include <string>
#include <string_view>

#include "bridge/json.h"

namespace nestkeep::local_ai {

// A relative path qualifies when its extension is none, "md", "MD", "txt" or
// "TXT" and one of its components, lower-cased, begins with "license",
// "licence", "copying", "copyright" or "notice".
bool is_license_file_name(std::string_view relative_path);
// The JSON array of licence-notice components, one per installed pack.
std::expected<Json, std::string> read_license_notices();

}  // namespace nestkeep::local_ai
