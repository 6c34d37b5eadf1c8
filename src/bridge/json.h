#pragma once
// JSON types of the back end. Results keep the member order their records
// declare, so the ordered form is used throughout.
#include <nlohmann/json.hpp>

namespace nestkeep {
using Json = nlohmann::ordered_json;
}
