#pragma once
#include <expected>
#include <string>

#include "bridge/json.h"

namespace nestkeep {
// What every command body answers: its JSON result (members in the record's
// order), or the error text that rejects the page's call.
using CommandResult = std::expected<Json, std::string>;
inline constexpr const char* kNotImplemented = "NOT_IMPLEMENTED";
}  // namespace nestkeep
