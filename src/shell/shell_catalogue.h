#pragma once
// This folder's slice of the command catalogue.
#include "bridge/catalogue_entry.h"

namespace nestkeep::shell {
bridge::CatalogueSlice shell_catalogue();
}  // namespace nestkeep::shell
