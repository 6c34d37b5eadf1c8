// The catalog answer's checks and the catalog client against the HTTPS stand-in.
#include <gtest/gtest.h>

#include "local_ai/catalog_client.h"
#include "local_ai/catalog_offers.h"
#include "pack_test_support.h"

namespace nestkeep::local_ai {
namespace {
using namespace testing;

// Builds the unedited baseline entry: pack "basic", version 3, with a manifest made from the
// sample files. The "valid" case below shows that it passes as it is, so when an edited copy is
// refused, the edit is the cause.
Json valid_entry() {
  const auto files = sample_pack_files();
  const Json m = sample_manifest("basic", 3, files);
  return catalog_entry(m, "https://packs.example/basic/3/manifest.json", m.dump(2));
}

// Sends the entries through both stages, reading the answer text and then turning it into offers,
// and reduces the outcome to one string: empty for success, otherwise a code. A refusal by the
// reader is reported under one fixed code, whatever error the reader itself gave, while the second
// stage's own code is passed on.
std::string answer_error(const Json& entries) {
  auto answer = read_catalog_response(Json{{"schemaVersion", "1.0"}, {"data", entries}}.dump());
  if (!answer) return "LOCAL_AI_CATALOG_RESPONSE_INVALID";
  auto offers = catalog_offers(*answer);
  return offers ? "" : offers.error();
}

TEST(CatalogOffers, EntryChecksDecideTheWholeAnswer) {
  struct Case {
    std::string name;
    std::function<void(Json&)> edit;
    std::string code;
  };
  // Several values sit right at a limit: 120 name bytes pass and 121 fail, and a context length of
  // 32767 is one too few. Version 3.0 is refused although it equals 3, because it arrives as a
  // floating-point number, and 4294967296 is one more than 32 unsigned bits can hold.
  const std::vector<Case> cases = {
      {"valid", [](Json&) {}, ""},
      {"name 120 bytes", [](Json& e) { e["name"] = std::string(120, 'n'); }, ""},
      {"name 121 bytes", [](Json& e) { e["name"] = std::string(121, 'n'); }, "LOCAL_AI_CATALOG_TARGET_INVALID"},
      {"name of spaces", [](Json& e) { e["name"] = "   "; }, "LOCAL_AI_CATALOG_TARGET_INVALID"},
      {"archived", [](Json& e) { e["archived"] = true; }, "LOCAL_AI_CATALOG_TARGET_INVALID"},
      {"capital model, not available", [](Json& e) { e["model"] = "Basic"; e["status"] = "blocked"; },
       "LOCAL_AI_CATALOG_TARGET_INVALID"},
      {"bad url, not available", [](Json& e) { e["artifact"]["manifest"]["url"] = "http://x/m"; e["status"] = "x"; },
       ""},
      {"bad url, available", [](Json& e) { e["artifact"]["manifest"]["url"] = "http://x/m"; }, "AI_PACK_URL_INVALID"},
      {"url with user", [](Json& e) { e["artifact"]["manifest"]["url"] = "https://u@x/m"; }, "AI_PACK_URL_INVALID"},
      {"url with password", [](Json& e) { e["artifact"]["manifest"]["url"] = "https://u:p@x/m"; },
       "AI_PACK_URL_INVALID"},
      {"url with query", [](Json& e) { e["artifact"]["manifest"]["url"] = "https://x/m?a=1"; }, "AI_PACK_URL_INVALID"},
      {"url with fragment", [](Json& e) { e["artifact"]["manifest"]["url"] = "https://x/m#f"; }, "AI_PACK_URL_INVALID"},
      {"relative url", [](Json& e) { e["artifact"]["manifest"]["url"] = "/m"; }, "AI_PACK_URL_INVALID"},
      {"ram 0", [](Json& e) { e["recommendedRamBytes"] = 0; }, "AI_PACK_OFFER_INVALID"},
      {"context one below", [](Json& e) { e["artifact"]["llm"]["contextLength"] = 32767; }, "AI_PACK_OFFER_INVALID"},
      {"concurrency 2", [](Json& e) { e["artifact"]["qualification"]["concurrency"] = 2; }, "AI_PACK_OFFER_INVALID"},
      {"key id with space", [](Json& e) { e["artifact"]["manifest"]["keyId"] = "a b"; }, "AI_PACK_OFFER_INVALID"},
      {"empty key id", [](Json& e) { e["artifact"]["manifest"]["keyId"] = ""; }, "AI_PACK_OFFER_INVALID"},
      {"version 3.0", [](Json& e) { e["version"] = 3.0; }, "LOCAL_AI_CATALOG_RESPONSE_INVALID"},
      {"version -1", [](Json& e) { e["version"] = -1; }, "LOCAL_AI_CATALOG_RESPONSE_INVALID"},
      {"version 2^32", [](Json& e) { e["version"] = 4294967296ull; }, "LOCAL_AI_CATALOG_RESPONSE_INVALID"},
      {"no archived", [](Json& e) { e.erase("archived"); e["status"] = "x"; }, "LOCAL_AI_CATALOG_RESPONSE_INVALID"},
      {"other platform", [](Json& e) { e["artifact"]["platform"] = "windows"; }, "LOCAL_AI_CATALOG_TARGET_INVALID"},
      {"extra nested key ignored", [](Json& e) { e["extra"] = Json{{"a", Json::array({1, 2})}}; }, ""},
  };
  for (const auto& c : cases) {
    // A fresh entry for each case keeps one edit from leaking into the next.
    Json e = valid_entry();
    c.edit(e);
    EXPECT_EQ(answer_error(Json::array({e})), c.code) << c.name;
  }
}

TEST(CatalogOffers, OfferFieldsAndDuplicates) {
  Json e = valid_entry();
  // The answer carries the hash in capitals and the offer must hold it in lower case, so later
  // comparisons need only one spelling.
  e["artifact"]["manifest"]["sha256"] = std::string(64, 'A');
  // Without a RAM figure the VRAM figure takes its place: the 123 set here comes back below as
  // recommendedRamBytes.
  e.erase("recommendedRamBytes");
  e["targetVramBytes"] = 123;
  auto offers = catalog_offers(*read_catalog_response(Json{{"schemaVersion", "1.0"}, {"data", {e}}}.dump()));
  ASSERT_TRUE(offers);
  const Json j = offer_to_json(offers->at(0));
  // The exact count makes the test fail when a field is added or dropped, even one that is not
  // checked by name here.
  EXPECT_EQ(j.size(), 26u);
  EXPECT_EQ(j["manifestSha256"], std::string(64, 'a'));
  EXPECT_EQ(j["recommendedRamBytes"], 123);
  EXPECT_EQ(j["packVersion"], "basic/3");
  EXPECT_TRUE(j["reasonCode"].is_null());
  // First and last key together pin the order of the fields. An object with sorted keys could not
  // pass, since "keyId" sorts before "model".
  EXPECT_EQ(j.begin().key(), "model");
  EXPECT_EQ((--j.end()).key(), "keyId");
  Json blocked = valid_entry();
  blocked["status"] = "blocked";
  // The same model and version may appear twice as long as one of the two is blocked; two
  // available copies, as in the next check, are refused.
  EXPECT_EQ(answer_error(Json::array({valid_entry(), blocked})), "");
  EXPECT_EQ(answer_error(Json::array({valid_entry(), valid_entry()})), "LOCAL_AI_CATALOG_TARGET_INVALID");
  Json many = Json::array();
  // Blocked copies are used so that the rule against two available duplicates cannot be what
  // refuses the list. 101 entries are too many in themselves, and the code differs from the one
  // for duplicates.
  for (int i = 0; i < 101; ++i) many.push_back(blocked);
  EXPECT_EQ(answer_error(many), "LOCAL_AI_CATALOG_RESPONSE_INVALID");
  // An empty list is a valid answer with nothing on offer, not an error.
  EXPECT_EQ(answer_error(Json::array()), "");
}

// "max-age=abc, max-age=60" fails instead of falling back to the second value, and 86400 is cut to
// 300. The directive name is matched in lower case only, a leading plus sign is accepted, and the
// twenty-digit number fails because it does not fit in 64 bits.
TEST(CacheControl, FirstMaxAgeDecidesAndIsCappedAt300) {
  const std::vector<std::pair<std::string, std::optional<std::uint64_t>>> cases = {
      {"max-age=0", 0},        {"public, max-age=86400", 300}, {"no-cache, max-age=60", 60},
      {"max-age=+60", 60},     {"Max-Age=60", std::nullopt},   {"max-age=", std::nullopt},
      {"max-age=-5", std::nullopt}, {"max-age=60s", std::nullopt}, {"max-age=abc, max-age=60", std::nullopt},
      {"max-age=+", std::nullopt},  {"max-age=99999999999999999999", std::nullopt},
  };
  for (const auto& [value, expected] : cases) {
    auto lifetime = parse_cache_control({{"cache-control", value}});
    if (expected) {
      EXPECT_EQ(lifetime.value(), *expected) << value;
    } else {
      EXPECT_EQ(lifetime.error(), "LOCAL_AI_CATALOG_CACHE_CONTROL_INVALID") << value;
    }
  }
  // A missing header is an error too, not a lifetime of zero.
  EXPECT_FALSE(parse_cache_control({}));
}

// A tag is two quotes around exactly 64 bytes. The weak tag is built with 62 letters so that it is
// also 66 bytes long (2 + 1 + 62 + 1), which shows that its prefix is refused and not its length.
TEST(EntityTag, QuotedAnd66Bytes) {
  EXPECT_TRUE(is_valid_entity_tag("\"" + std::string(64, '\t') + "\""));
  EXPECT_TRUE(is_valid_entity_tag("\"" + std::string(64, '~') + "\""));
  EXPECT_FALSE(is_valid_entity_tag("W/\"" + std::string(62, 'a') + "\""));
  EXPECT_FALSE(is_valid_entity_tag("\"" + std::string(63, 'a') + "\""));
  EXPECT_FALSE(is_valid_entity_tag("\"" + std::string(65, 'a') + "\""));
}

struct CatalogClient : ::testing::Test {
  PackService service;
  std::chrono::steady_clock::time_point clock = std::chrono::steady_clock::now();
  void SetUp() override {
    service.publish("basic", 3, sample_pack_files());
    // The client reads the time from the fixture's clock, which moves only when a test adds to it,
    // so expiry can be tested without sleeping.
    service.state->now = [this] { return clock; };
  }
};

TEST_F(CatalogClient, CachesByEntityTagAndRevalidates) {
  auto offers = fetch_catalog(*service.state, false);
  ASSERT_TRUE(offers) << offers.error();
  ASSERT_EQ(offers->size(), 1u);
  auto first = service.server->requests().at(0);
  EXPECT_EQ(first.target, "/api/local-ai/models?platform=linux&architecture=" + std::string(kPackArchitecture));
  EXPECT_EQ(first.headers["x-nestkeep"], "ABCDEFGHIJ0123456789");
  EXPECT_EQ(first.headers["user-agent"], "Nestkeep");
  // Nothing is cached yet, so there is no tag to send and the request is unconditional.
  EXPECT_EQ(first.headers.count("if-none-match"), 0u);

  // Fresh: no request.
  ASSERT_TRUE(fetch_catalog(*service.state, false));
  EXPECT_EQ(service.server->count_requests("/api/"), 1u);
  // Revalidation while fresh still asks, conditionally; a 304 reuses the cache.
  service.server->set_catalog([](const standin::RecordedRequest&) {
    return standin::Answer{.status = 304, .headers = {{"Cache-Control", "max-age=86400"}}};
  });
  // The second argument forces a request although the cache is fresh. The 304 has no body, so the
  // one offer below can only come from the cache.
  auto again = fetch_catalog(*service.state, true);
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(again->size(), 1u);
  EXPECT_EQ(service.server->requests().back().headers["if-none-match"], "\"" + std::string(64, 'a') + "\"");
  // At most 300 s are used.
  clock += std::chrono::seconds(299);
  // The 86400 s of the 304 count as 300, so at 299 s the cache still answers and the request count
  // stays at 2.
  ASSERT_TRUE(fetch_catalog(*service.state, false));
  EXPECT_EQ(service.server->count_requests("/api/"), 2u);
  // At exactly 300 s the lifetime is over, and the next fetch brings the count to 3.
  clock += std::chrono::seconds(1);
  ASSERT_TRUE(fetch_catalog(*service.state, false));
  EXPECT_EQ(service.server->count_requests("/api/"), 3u);
}

// No case may fill the cache, so each one starts as empty as the first. A 403 takes its code from
// the JSON body when that holds one as text ("version_blocked" becomes the ending
// VERSION_BLOCKED), and otherwise from the status number.
TEST_F(CatalogClient, FailuresLeaveTheCacheAndNameTheirCause) {
  struct Case {
    std::string name;
    standin::Answer answer;
    std::string code;
  };
  // A well-formed tag, so that the cases using it unchanged fail for their own defect and not for
  // the tag.
  const std::string tag = "\"" + std::string(64, 'a') + "\"";
  const std::vector<Case> cases = {
      {"304 without cache", {.status = 304, .headers = {{"Cache-Control", "max-age=5"}}}, "LOCAL_AI_CATALOG_CACHE_MISS"},
      {"302 not followed", {.status = 302, .headers = {{"Location", "/elsewhere"}}}, "LOCAL_AI_CATALOG_HTTP_302"},
      {"403 with code", {.status = 403, .body = R"({"error":{"code":"version_blocked"}})"},
       "LOCAL_AI_CATALOG_VERSION_BLOCKED"},
      {"403 not json", {.status = 403, .body = "nope"}, "LOCAL_AI_CATALOG_HTTP_403"},
      {"403 code not text", {.status = 403, .body = R"({"error":{"code":7}})"}, "LOCAL_AI_CATALOG_HTTP_403"},
      {"weak etag", {.headers = {{"ETag", "W/" + tag}, {"Cache-Control", "max-age=5"}}, .body = "{}"},
       "LOCAL_AI_CATALOG_ETAG_INVALID"},
      {"no max-age", {.headers = {{"ETag", tag}, {"Cache-Control", "no-store"}}, .body = "{}"},
       "LOCAL_AI_CATALOG_CACHE_CONTROL_INVALID"},
      {"body not an answer", {.headers = {{"ETag", tag}, {"Cache-Control", "max-age=5"}}, .body = "[1]"},
       "LOCAL_AI_CATALOG_RESPONSE_INVALID"},
      {"schema 2.0",
       {.headers = {{"ETag", tag}, {"Cache-Control", "max-age=5"}}, .body = R"({"schemaVersion":"2.0","data":[]})"},
       "LOCAL_AI_CATALOG_RESPONSE_INVALID"},
  };
  for (const auto& c : cases) {
    service.server->set_catalog([a = c.answer](const standin::RecordedRequest&) { return a; });
    EXPECT_EQ(fetch_catalog(*service.state, true).error(), c.code) << c.name;
    EXPECT_FALSE(service.state->catalog) << c.name;
  }
  // The redirect target was not requested, which the error code alone would not prove.
  EXPECT_EQ(service.server->count_requests("/elsewhere"), 0u);
}

TEST_F(CatalogClient, UntrustedCertificateIsANetworkFailure) {
  unsetenv("NESTKEEP_TEST_CA_FILE");
  // EXPECT does not leave the test on failure, so the variable is restored below for the tests
  // that run later in this process.
  EXPECT_EQ(fetch_catalog(*service.state, false).error(), "LOCAL_AI_CATALOG_NETWORK_FAILED");
  setenv("NESTKEEP_TEST_CA_FILE", test_certificates().ca_file.c_str(), 1);
}

TEST_F(CatalogClient, InstallLooksUpWithRevalidation) {
  // This lookup also fills the cache that the later ones depend on.
  ASSERT_TRUE(find_catalog_model(*service.state, "basic", 3, false));
  service.entries = Json::array();  // the service withdrew the pack
  EXPECT_TRUE(find_catalog_model(*service.state, "basic", 3, false));  // still fresh
  // With revalidation the client asks the service again and sees that the pack is gone, so a fresh
  // but outdated cache entry cannot be used for an install.
  EXPECT_EQ(find_catalog_model(*service.state, "basic", 3, true).error(), "LOCAL_AI_CATALOG_MODEL_NOT_FOUND");
}

}  // namespace
}  // namespace nestkeep::local_ai
