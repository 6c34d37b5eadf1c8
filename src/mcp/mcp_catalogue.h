#pragma once
// This folder's slice of the command catalogue.
#include "bridge/catalogue_entry.h"

namespace nestkeep::mcp {
bridge::CatalogueSlice mcp_catalogue();
}  // namespace nestkeep::mcp
