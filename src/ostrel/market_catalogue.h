#pragma once
// This folder's slice of the command catalogue.
#include "bridge/catalogue_entry.h"

namespace nestkeep::ostrel {
bridge::CatalogueSlice market_catalogue();
}  // namespace nestkeep::ostrel
