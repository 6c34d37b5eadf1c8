#pragma once
// This folder's slice of the command catalogue.
#include "bridge/catalogue_entry.h"

namespace nestkeep::files {
bridge::CatalogueSlice file_catalogue();
}  // namespace nestkeep::files
