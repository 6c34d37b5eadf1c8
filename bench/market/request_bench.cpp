// What the market-data client adds to a request over libcurl's own time.
//
// Against the HTTPS stand-in on 127.0.0.1, on one cached connection:
// - baseline: a bare libcurl easy handle sends the same GET with the same
//   headers; we keep libcurl's own measure of the transfer (TOTAL_TIME) and
//   the wall time of curl_easy_perform;
// - ours: the whole client path of `fetch_exchange_rate_json` (allow-list,
//   URL building, request through HttpsClient, charset decoding, the JSON
//   text result) on a client that keeps its connection.
// Prints the medians and the added time per request; goal: at most 2 ms.
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "../../tests/standin/standin_process.h"
#include "config/service_endpoints.h"
#include "ostrel/request_paths.h"
#include "ostrel/service_client.h"

using namespace nestkeep;
using Clock = std::chrono::steady_clock;

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::size_t discard(char*, std::size_t size, std::size_t n, void*) { return size * n; }

}  // namespace

int main() {
  testing::StandinProcess standin;
  const char* path = "/api/nestkeep/exchange-rates?from=EUR&to=USD";
  standin.route(Json{{"method", "GET"},
                     {"path", path},
                     {"response", {{"body", R"({"from":"EUR","to":"USD","rate":1.0825})"},
                                   {"headers", {{"Content-Type", "application/json"}}}}}});
  const std::string url = standin.origin + path;
  constexpr int kWarmup = 20, kRounds = 300;

  // Baseline: bare libcurl on a cached connection.
  CURL* easy = curl_easy_init();
  std::string key = "X-Nestkeep: " + config::service_client_key();
  curl_slist* headers = curl_slist_append(nullptr, "Accept: application/json");
  headers = curl_slist_append(headers, key.c_str());
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Nestkeep");
  curl_easy_setopt(easy, CURLOPT_CAINFO, standin.ca_file.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
  std::vector<double> curl_wall, curl_own;
  for (int i = 0; i < kWarmup + kRounds; ++i) {
    auto t0 = Clock::now();
    if (curl_easy_perform(easy) != CURLE_OK) {
      std::fprintf(stderr, "baseline request failed\n");
      return 1;
    }
    auto t1 = Clock::now();
    curl_off_t own = 0;
    curl_easy_getinfo(easy, CURLINFO_TOTAL_TIME_T, &own);
    if (i >= kWarmup) {
      curl_wall.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      curl_own.push_back(static_cast<double>(own) / 1000.0);
    }
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);

  // Ours: the client path of the command on a client that keeps its connection.
  platform::HttpsClient client;
  const std::string base = ostrel::market_data_base();
  std::vector<double> ours;
  for (int i = 0; i < kWarmup + kRounds; ++i) {
    auto t0 = Clock::now();
    auto request_path = ostrel::exchange_rate_path(" eur", "usd");
    auto text = ostrel::read_service_json(base + *request_path, &client);
    Json result(*text);
    auto t1 = Clock::now();
    if (!text) {
      std::fprintf(stderr, "request failed: %s\n", text.error().c_str());
      return 1;
    }
    if (i >= kWarmup) ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }

  double own = median(curl_own), wall = median(curl_wall), mine = median(ours);
  std::printf("market request on a cached connection (%d rounds, medians)\n", kRounds);
  std::printf("  libcurl's own time (TOTAL_TIME)   %8.3f ms\n", own);
  std::printf("  bare libcurl, wall time           %8.3f ms\n", wall);
  std::printf("  our client path, wall time        %8.3f ms\n", mine);
  std::printf("  added to libcurl's own time       %8.3f ms (goal <= 2 ms) %s\n", mine - own,
              mine - own <= 2.0 ? "met" : "MISSED");
  std::printf("  ratio ours / bare libcurl (wall)  %8.2fx\n", mine / wall);
  return 0;
}
