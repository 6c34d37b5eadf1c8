#pragma once
// The pack catalog of the maker's service, cached in AiState by entity tag.
#include <cstdint>
#include <expected>
#include <map>
#include <string>
#include <vector>

#include "local_ai/ai_state_members.h"
#include "local_ai/catalog_offers.h"

namespace nestkeep::local_ai {

// Lifetime from Cache-Control: the first "max-age=" piece decides (one
// leading '+', digits, no overflow), at most 300 s; else
// "LOCAL_AI_CATALOG_CACHE_CONTROL_INVALID".
std::expected<std::uint64_t, std::string> parse_cache_control(const std::map<std::string, std::string>& headers);
// Exactly 66 bytes, quoted, each byte a tab or visible ASCII.
bool is_valid_entity_tag(const std::string& tag);
// The catalog request's URL under the service origin.
std::string catalog_url(const MakerService& service);

// The offers, from the cache while it is fresh (unless `revalidate`), else
// from the service (conditional with If-None-Match when an entry exists).
std::expected<std::vector<LocalAiCatalogOffer>, std::string> fetch_catalog(AiState& state, bool revalidate);
// The first offer of that model and version, or "LOCAL_AI_CATALOG_MODEL_NOT_FOUND".
std::expected<LocalAiCatalogOffer, std::string> find_catalog_model(AiState& state, const std::string& model,
                                                                  std::uint32_t version, bool revalidate);

}  // namespace nestkeep::local_ai
