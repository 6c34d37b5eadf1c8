#include "shell/catalogue.h"

#include <vector>

#include "files/file_catalogue.h"
#include "local_ai/ai_catalogue.h"
#include "mcp/mcp_catalogue.h"
#include "ostrel/market_catalogue.h"
#include "shell/shell_catalogue.h"
#include "update/update_catalogue.h"

namespace nestkeep::shell {
namespace {

const std::vector<CatalogueEntry>& joined_catalogue() {
  static const std::vector<CatalogueEntry> entries = [] {
    std::vector<CatalogueEntry> all;
    for (bridge::CatalogueSlice slice : {shell_catalogue(), files::file_catalogue(), ostrel::market_catalogue(),
                                         mcp::mcp_catalogue(), local_ai::ai_catalogue(), update::update_catalogue()}) {
      all.insert(all.end(), slice.begin(), slice.end());
    }
    return all;
  }();
  return entries;
}

}  // namespace

std::span<const CatalogueEntry> command_catalogue() { return joined_catalogue(); }

const CatalogueEntry* find_command(std::string_view name) {
  for (const CatalogueEntry& e : joined_catalogue()) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

}  // namespace nestkeep::shell
