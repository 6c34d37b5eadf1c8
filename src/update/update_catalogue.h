#pragma once
// This folder's slice of the command catalogue.
#include "bridge/catalogue_entry.h"

namespace nestkeep::update {
bridge::CatalogueSlice update_catalogue();
}  // namespace nestkeep::update
