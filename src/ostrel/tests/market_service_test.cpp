// The market-data commands and the problem-report upload against the HTTPS
// stand-in (tests/standin): what goes on the wire and how answers are read.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

#include "config/service_endpoints.h"
#include "files/base64.h"
#include "ostrel/market_commands.h"
#include "ostrel/problem_report.h"
#include "ostrel/service_client.h"
#include "shell/dispatcher.h"
#include "shell/tests/recording_app.h"
#include "../../../tests/standin/connect_proxy.h"
#include "../../../tests/standin/standin_process.h"

namespace nestkeep::ostrel {
namespace {

using testing::StandinProcess;

class MarketService : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { standin_ = std::make_unique<StandinProcess>(); }
  static void TearDownTestSuite() { standin_.reset(); }
  void SetUp() override { standin_->reset(); }
  // Runs after failed tests too, so a shortened time-out does not carry over into the next one.
  void TearDown() override { unsetenv("NESTKEEP_TEST_SERVICE_TIMEOUT_MS"); }

  // `path` includes the query string, as the log shows it. The problem-report upload needs "POST"
  // named explicitly.
  static void answer(const std::string& path, Json response, const char* method = "GET") {
    standin_->route(Json{{"method", method}, {"path", path}, {"response", std::move(response)}});
  }
  static std::unique_ptr<StandinProcess> standin_;
};
// A static member that is not inline needs this definition outside the class.
std::unique_ptr<StandinProcess> MarketService::standin_;

// Makes a success comparable as well: an unexpected one shows up as "(success)" in the failure
// message.
std::string error_of(const CommandResult& r) { return r ? "(success)" : r.error(); }

TEST_F(MarketService, ExchangeRateRequestCarriesTheServiceHeaders) {
  answer("/api/nestkeep/exchange-rates?from=EUR&to=USD",
         {{"body", R"({"rate":1.0825})"}, {"headers", {{"Content-Type", "application/json"}}}});
  // The leading blank and the small letters show that the argument is trimmed and upper-cased
  // before it reaches the path.
  auto r = fetch_exchange_rate_json(" eur", "usd");
  ASSERT_TRUE(r.has_value()) << r.error();
  EXPECT_EQ(*r, Json(R"({"rate":1.0825})"));  // the body as text, not parsed
  Json log = standin_->requests();
  // Must hold before log[0] is read, hence ASSERT rather than EXPECT.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]["method"], "GET");
  EXPECT_EQ(log[0]["path"], "/api/nestkeep/exchange-rates?from=EUR&to=USD");
  Json headers = log[0]["headers"];
  // Host, then the client's User-Agent, then Accept and X-Nestkeep in this order.
  ASSERT_GE(headers.size(), 4u);
  EXPECT_EQ(headers[1], Json({"User-Agent", "Nestkeep"}));
  EXPECT_EQ(headers[2], Json({"Accept", "application/json"}));
  EXPECT_EQ(headers[3], Json({"X-Nestkeep", config::service_client_key()}));
}

TEST_F(MarketService, RefusedArgumentsSendNothing) {
  // Building this array runs the commands, so the count at the end covers every row. The rows
  // break different rules: wrong length, a digit, an unknown symbol, a second parameter, an extra
  // segment, a slash inside an id, a dot in an identifier, an unlisted locale and a missing
  // "/image".
  const std::pair<CommandResult, const char*> refused[] = {
      {fetch_exchange_rate_json("EURO", "USD"), "Exchange rate currency code is not allowed"},
      {fetch_exchange_rate_json("EU", "USD"), "Exchange rate currency code is not allowed"},
      {fetch_exchange_rate_json("E1R", "USD"), "Exchange rate currency code is not allowed"},
      {fetch_metal_price_json("GOLD", "EUR"), "Metal price parameters are not allowed"},
      {fetch_market_api_json("/prices?symbol=AAPL&range=1y"), "Market API path is not allowed"},
      {fetch_scpi_api_json("/a/b"), "SCPI API path is not allowed"},
      {fetch_scpi_image(" a/b "), "SCPI image id is not allowed"},
      {fetch_cryptocurrencies_api_json("/bitcoin/history"), "Cryptocurrency API path is not allowed"},
      {fetch_crypto_image("bit.coin"), "Crypto image id is not allowed"},
      {fetch_precious_metals_api_json("/it/lingotto"), "Precious metals API path is not allowed"},
      {fetch_precious_metal_image("/de/barren-100g"), "Precious metal image path is not allowed"},
  };
  // The texts are compared in full because the command reports a refusal to its caller in these
  // words.
  for (const auto& [result, text] : refused) EXPECT_EQ(error_of(result), text);
  EXPECT_EQ(standin_->requests().size(), 0u);
}

TEST_F(MarketService, StatusesBecomeTheServiceCodesAndRedirectsAreNotFollowed) {
  struct Case {
    int status;
    const char* expected;
  };
  const Case cases[] = {{404, kResultNotFound}, {429, kRateLimited},       {401, kServiceUnavailable},
                        {403, kServiceUnavailable}, {500, kServiceUnavailable}, {302, kServiceUnavailable}};
  for (const auto& c : cases) {
    // Without this the count below would include the requests of earlier cases.
    standin_->reset();
    answer("/api/nestkeep/market/prices?symbol=AIR.PA",
           {{"status", c.status}, {"body", "{}"}, {"headers", {{"Location", standin_->origin + "/elsewhere"}}}});
    EXPECT_EQ(error_of(fetch_market_api_json("/prices?symbol=AIR.PA")), c.expected) << c.status;
    EXPECT_EQ(standin_->requests().size(), 1u) << c.status;  // nothing followed
  }
  standin_->reset();
  // A 204 lies below 300 and is no error: the empty body comes back as an empty string.
  answer("/api/nestkeep/scpis/ABC", {{"status", 204}});
  EXPECT_EQ(fetch_scpi_api_json("/ABC"), CommandResult(Json("")));
}

TEST_F(MarketService, ImagesAreCheckedForTypeAndSize) {
  struct Case {
    const char* label;
    Json response;
    std::optional<std::string> type;  // nullopt: OSTREL_SERVICE_UNAVAILABLE
    std::size_t size = 0;
  };
  // Describes a body of `n` equal bytes by count instead of carrying it in the route. With
  // `chunked` the answer declares no length, so the limits must act on the received bytes.
  auto png = [](Json headers, std::size_t n, bool chunked = false) {
    return Json{{"headers", headers}, {"repeat", {{"byte", 7}, {"count", n}}}, {"chunked", chunked}};
  };
  const Json type_png = {{"Content-Type", "image/png"}};
  // The size rows reach different checks in read_service_image: a declared length of zero or one
  // over the limit fails on the head, an undeclared excess fails at the body limit, and an
  // undeclared empty body at the final empty test. The type rows show that case and blanks count.
  const Case cases[] = {
      {"5 MiB exactly", png(type_png, kMaxImageBytes), "image/png", kMaxImageBytes},
      {"one byte over, declared", png(type_png, kMaxImageBytes + 1), std::nullopt},
      {"one byte over, undeclared", png(type_png, kMaxImageBytes + 1, true), std::nullopt},
      {"empty", png(type_png, 0), std::nullopt},
      {"empty, undeclared", png(type_png, 0, true), std::nullopt},
      {"parameter", png({{"Content-Type", "image/png; q=1"}}, 3), "image/png", 3},
      {"other case", png({{"Content-Type", "image/PNG"}}, 3), std::nullopt},
      {"space before ;", png({{"Content-Type", "image/png ;x"}}, 3), std::nullopt},
      {"gif", png({{"Content-Type", "image/gif"}}, 3), std::nullopt},
      {"octet-stream", png({{"Content-Type", "application/octet-stream"}}, 3), std::nullopt},
      {"no type: the default", png(Json::object(), 3), "image/png", 3},
  };
  for (const auto& c : cases) {
    standin_->reset();
    answer("/api/nestkeep/cryptocurrencies/bitcoin/image", c.response);
    auto r = fetch_crypto_image("bitcoin");
    if (!c.type) {
      EXPECT_EQ(error_of(r), kServiceUnavailable) << c.label;
      continue;
    }
    ASSERT_TRUE(r.has_value()) << c.label << ": " << r.error();
    std::string url = r->get<std::string>();
    std::string prefix = "data:" + *c.type + ";base64,";
    EXPECT_TRUE(url.starts_with(prefix)) << c.label;
    // Base64 turns each started group of three bytes into four characters: 3 bytes give 4, and
    // 5,242,880 bytes give 6,990,508.
    EXPECT_EQ(url.size(), prefix.size() + (c.size + 2) / 3 * 4) << c.label;
  }
  standin_->reset();
  // No Content-Type is given, so the type in the result is the default for SCPI images, which
  // differs from the PNG default of the cryptocurrency images above.
  answer("/api/nestkeep/scpis/ABC/image", {{"bodyBase64", "AAEC"}});
  EXPECT_EQ(fetch_scpi_image("ABC"), CommandResult(Json("data:image/webp;base64,AAEC")));
  answer("/api/nestkeep/preciousmetals/de/barren-100g/image",
         {{"bodyBase64", "AAEC"}, {"headers", {{"Content-Type", "image/jpeg"}}}});
  EXPECT_EQ(fetch_precious_metal_image("/de/barren-100g/image"), CommandResult(Json("data:image/jpeg;base64,AAEC")));
}

TEST_F(MarketService, StalledAnswersEndAtTheTimeOut) {
  // The limit applies per request; the three below wait for it one after the other, about 1.2 s in
  // all.
  setenv("NESTKEEP_TEST_SERVICE_TIMEOUT_MS", "400", 1);
  answer("/api/nestkeep/exchange-rates?from=EUR&to=USD", {{"body", R"({"rate":1.1})"}, {"stallAfterHead", true}});
  // The late answer comes long after any bound below: only a request that
  // kept waiting past its time-out would see it.
  answer("/api/nestkeep/exchange-rates?from=EUR&to=CHF", {{"body", R"({"rate":1.1})"}, {"delayMs", 30000}});
  // The stalled image ends as an unreadable body like the first request, but read_service_image
  // reports that as an unavailable image.
  answer("/api/nestkeep/cryptocurrencies/btc/image", {{"bodyBase64", "AAECAwQF"}, {"stallAfterHead", true}});
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(error_of(fetch_exchange_rate_json("EUR", "USD")), kResponseUnreadable);  // head arrived, body stalled
  EXPECT_EQ(error_of(fetch_exchange_rate_json("EUR", "CHF")), kServiceUnavailable);  // no head at all
  EXPECT_EQ(error_of(fetch_crypto_image("btc")), kServiceUnavailable);
  // The bound sits well above the three time-outs and below the 30 s delay, so a slow machine
  // passes while a request that waited for the late answer fails.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

// JSON answers are bounded like the catalog's: a longer body, declared or
// not, ends as an unreadable answer instead of growing in memory.
TEST_F(MarketService, JsonAnswersAboveTheLimitAreUnreadable) {
  // Four routes around the limit: exactly at it, one byte over with a declared length, one byte
  // over in chunks, and one byte over with status 429.
  const std::size_t limit = kMaxJsonAnswerBytes;
  answer("/api/nestkeep/exchange-rates?from=EUR&to=USD", {{"repeat", {{"byte", 32}, {"count", limit}}}});
  answer("/api/nestkeep/exchange-rates?from=EUR&to=CHF", {{"repeat", {{"byte", 32}, {"count", limit + 1}}}});
  answer("/api/nestkeep/exchange-rates?from=EUR&to=JPY",
         {{"repeat", {{"byte", 32}, {"count", limit + 1}}}, {"chunked", true}});
  answer("/api/nestkeep/exchange-rates?from=EUR&to=GBP", {{"status", 429}, {"repeat", {{"byte", 32}, {"count", limit + 1}}}});
  auto whole = fetch_exchange_rate_json("EUR", "USD");
  ASSERT_TRUE(whole) << whole.error();
  // Byte 32 is a space, which is valid UTF-8, so decoding leaves the length unchanged.
  EXPECT_EQ(whole->get_ref<const std::string&>().size(), limit);
  EXPECT_EQ(error_of(fetch_exchange_rate_json("EUR", "CHF")), kResponseUnreadable);
  EXPECT_EQ(error_of(fetch_exchange_rate_json("EUR", "JPY")), kResponseUnreadable);
  // send_service_request looks at the status in the error's head before it looks at the kind of
  // failure.
  EXPECT_EQ(error_of(fetch_exchange_rate_json("EUR", "GBP")), kRateLimited);  // the status still decides
}

// Behind a proxy, the proxy's answer to CONNECT is not the service's: a
// tunnel that stalls is an unavailable service (no answer came), and a
// proxy's 404 or 429 is not the service's "not found" or "rate limited".
TEST_F(MarketService, TheProxysConnectAnswerIsNotTheServices) {
  // Bounds the wait for a proxy reply that stalls.
  setenv("NESTKEEP_TEST_SERVICE_TIMEOUT_MS", "500", 1);
  for (const char* reply : testing::kProxyReplies) {
    testing::ConnectProxy proxy(reply);
    // Declared after the proxy and so destroyed before it, at the end of each round.
    testing::ProxyEnvironment through(proxy.url());
    EXPECT_EQ(error_of(fetch_exchange_rate_json("EUR", "USD")), kServiceUnavailable) << reply;
    // Exactly one CONNECT arrived: the request went through the proxy and was not repeated.
    ASSERT_EQ(proxy.heads().size(), 1u) << reply;
    EXPECT_TRUE(proxy.heads()[0].starts_with("CONNECT ")) << proxy.heads()[0];
  }
  // No tunnel was opened, so the service itself saw nothing.
  EXPECT_EQ(standin_->requests().size(), 0u);
}

TEST_F(MarketService, CertificatesAreChecked) {
  answer("/api/nestkeep/exchange-rates?from=EUR&to=USD", {{"body", "{}"}});
  // Copied into a string because the pointer from getenv may not be used after the variable
  // changes. The variable has to be set when this test starts.
  std::string ca = getenv("NESTKEEP_TEST_CA_FILE");
  unsetenv("NESTKEEP_TEST_CA_FILE");  // the system store does not know the test authority
  auto r = fetch_exchange_rate_json("EUR", "USD");
  // Put back directly after the call, since later tests in this process need the test authority.
  setenv("NESTKEEP_TEST_CA_FILE", ca.c_str(), 1);
  EXPECT_EQ(error_of(r), kServiceUnavailable);
  // The handshake fails before a request is written, so the client key in the headers does not go
  // out.
  EXPECT_EQ(standin_->requests().size(), 0u);
}

TEST_F(MarketService, TextIsDecodedByTheNamedCharset) {
  // Both routes serve the same bytes; the charset in the header is the sole difference. The
  // accented letter is one byte in ISO-8859-1, and that byte alone is not valid UTF-8, so the
  // second answer gets U+FFFD.
  answer("/api/nestkeep/scpis/A", {{"bodyBase64", "eyJuIjoi6SJ9"}, {"headers", {{"Content-Type", "application/json; charset=ISO-8859-1"}}}});
  answer("/api/nestkeep/scpis/B", {{"bodyBase64", "eyJuIjoi6SJ9"}});  // invalid UTF-8 byte replaced
  EXPECT_EQ(fetch_scpi_api_json("/A"), CommandResult(Json("{\"n\":\"\u00e9\"}")));
  EXPECT_EQ(fetch_scpi_api_json("/B"), CommandResult(Json("{\"n\":\"\ufffd\"}")));
}

TEST_F(MarketService, ProblemReportIsPostedAsMultipart) {
  // The path has no "/nestkeep" part: the report endpoint hangs directly on the service API base,
  // unlike the market-data paths.
  answer("/api/problem-reports", {{"status", 201}, {"body", R"({"reference":"PR-2026-0042"})"}}, "POST");
  auto payload = ProblemReportPayload::decode(Json::parse(R"({"title":"t","messageMarkdown":"m","category":"Bug",
      "severity":"Minor","notifyWhenResolved":false,"attachments":[{"name":"a.txt","mimeType":"text/plain","contentBase64":"aGk="}]})"));
  ASSERT_TRUE(payload.has_value());
  auto r = submit_problem_report(*payload);
  ASSERT_TRUE(r.has_value()) << r.error();
  EXPECT_EQ(*r, Json(R"({"reference":"PR-2026-0042"})"));
  Json log = standin_->requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]["method"], "POST");
  std::string content_type;
  std::vector<std::string> names;
  for (const auto& h : log[0]["headers"]) {
    names.push_back(h[0]);
    if (h[0] == "Content-Type") content_type = h[1];
  }
  // Position 0 is left out of the comparison. Accept comes last here, whereas the GET requests
  // send it before X-Nestkeep.
  EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.begin() + 4),
            (std::vector<std::string>{"User-Agent", "X-Nestkeep", "Accept"}));
  ASSERT_TRUE(content_type.starts_with("multipart/form-data; boundary=----NestkeepProblemReport")) << content_type;
  // The prefix tested above contains one "=", the one after "boundary", so the first match starts
  // the value.
  std::string boundary = content_type.substr(content_type.find('=') + 1);
  // The boundary is random, so the expected bytes can be built only after the request, from the
  // value found in its header.
  auto expected = build_problem_report_body(*payload, boundary);
  ASSERT_TRUE(expected.has_value());
  // The body as received equals the body built with the boundary that was sent.
  EXPECT_EQ(log[0]["bodyBase64"], [&] {
    const auto* b = reinterpret_cast<const std::uint8_t*>(expected->data());
    return Json(files::base64_encode(std::span(b, expected->size())));
  }());

  // Two reports never share a boundary.
  ASSERT_TRUE(submit_problem_report(*payload).has_value());
  // The log was not reset, so the second report is entry 1.
  Json second = standin_->requests()[1];
  for (const auto& h : second["headers"]) {
    if (h[0] == "Content-Type") EXPECT_NE(h[1], content_type);
  }
}

TEST_F(MarketService, ProblemReportFailuresNameTheStatus) {
  answer("/api/problem-reports", {{"status", 422}, {"body", R"({"message":"invalid"})"}}, "POST");
  // All texts are empty and there are no attachments; such a payload is still sent, and the
  // service's status decides.
  ProblemReportPayload p;
  // Unlike the market-data commands, the upload names the status itself instead of mapping it to a
  // fixed code.
  EXPECT_EQ(error_of(submit_problem_report(p)), "The problem-report service answered HTTP 422");
  ProblemReportPayload bad;
  // Padding in the middle makes this text invalid Base64. The error counts attachments from 1.
  bad.attachments.push_back({"a", "", "a=b="});
  // Clears the request of the first half, so the zero below speaks for the second report alone.
  standin_->reset();
  EXPECT_TRUE(error_of(submit_problem_report(bad)).starts_with("Attachment 1 is not valid Base64"));
  EXPECT_EQ(standin_->requests().size(), 0u);
}

TEST_F(MarketService, AStalledRequestHoldsUpNoOtherCommand) {
  // Long enough for the two other commands to finish first, and the reason why this test lasts
  // about eight seconds.
  setenv("NESTKEEP_TEST_SERVICE_TIMEOUT_MS", "8000", 1);
  answer("/api/nestkeep/exchange-rates?from=EUR&to=USD", {{"body", "{}"}, {"stallAfterHead", true}});
  answer("/api/nestkeep/exchange-rates?from=EUR&to=GBP", {{"body", R"({"rate":0.85})"}});
  shell::AppState state;
  shell::RecordingApp app;
  shell::Dispatcher d(shell::command_context(state, app));
  // The callbacks hold references to these promises, so the test waits for all three replies
  // before it returns.
  std::promise<shell::CommandReply> stalled, rate, file;
  auto stalled_reply = stalled.get_future();
  d.invoke({"fetch_exchange_rate_json", R"({"from":"EUR","to":"USD"})", [&](shell::CommandReply r) { stalled.set_value(r); }});
  d.invoke({"fetch_exchange_rate_json", R"({"from":"EUR","to":"GBP"})", [&](shell::CommandReply r) { rate.set_value(r); }});
  // The file does not exist; what counts is that a reply arrives, not what it says.
  d.invoke({"read_vorevi_file", R"({"path":"/nonexistent/x.nestkeep"})", [&](shell::CommandReply r) { file.set_value(r); }});
  // The reply carries JSON text and the result is itself a string, so the body appears quoted and
  // escaped, as dump() writes it.
  EXPECT_EQ(rate.get_future().get().json, Json(R"({"rate":0.85})").dump());
  file.get_future().wait();
  // Both answered while the stalled request still waits for its time-out.
  EXPECT_EQ(stalled_reply.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "the other commands waited for it";
  // Blocks until the time-out ends the stalled request, whose head had arrived, hence the
  // unreadable answer and not the unavailable service.
  EXPECT_EQ(stalled_reply.get().json, Json(kResponseUnreadable).dump());
}

}  // namespace
}  // namespace nestkeep::ostrel
