#pragma once
// This folder's slice of the command catalogue.
#include "bridge/catalogue_entry.h"

namespace nestkeep::local_ai {
bridge::CatalogueSlice ai_catalogue();
}  // namespace nestkeep::local_ai
