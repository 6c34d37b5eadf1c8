// What the running engine reports about the request it is working on: how
// many prompt tokens it has read of how many, and how many it has written.
// Read from the inference server's slot list, so that a slow model can be
// told from a stuck one while one long request runs.
#include <curl/curl.h>

#include <memory>
#include <string>

#include "local_ai/ai_commands.h"
#include "local_ai/ai_state_members.h"

namespace nestkeep::local_ai {
namespace {

// The slot list is small; anything larger is not the server's answer.
constexpr std::size_t kSlotsAnswerLimit = 1 << 20;

std::optional<std::string> get_slots(const std::string& url, const std::string& key) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return std::nullopt;
  const std::string auth = "Authorization: Bearer " + key;
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(curl_slist_append(nullptr, auth.c_str()),
                                                                      &curl_slist_free_all);
  std::string body;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 2000L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, +[](char* d, std::size_t s, std::size_t n, void* u) -> std::size_t {
    auto* out = static_cast<std::string*>(u);
    if (out->size() + s * n > kSlotsAnswerLimit) return 0;
    out->append(d, s * n);
    return s * n;
  });
  if (curl_easy_perform(c) != CURLE_OK) return std::nullopt;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) return std::nullopt;
  return body;
}

std::uint64_t count_of(const Json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_number_unsigned() ? found->get<std::uint64_t>() : 0;
}

}  // namespace

CommandResult ai_get_generation_progress(AiState& state) {
  std::string base, key;
  {
    std::lock_guard guard(state.engine_lock);
    if (!state.engine) return Json{{"active", false}};
    base = state.engine->base_url;
    key = state.engine->api_key;
  }
  const auto answer = get_slots(base + "/slots", key);
  if (!answer) return Json{{"active", false}};
  const Json slots = Json::parse(*answer, nullptr, false);
  if (!slots.is_array()) return Json{{"active", false}};
  for (const auto& slot : slots) {
    if (!slot.is_object() || !slot.value("is_processing", false)) continue;
    std::uint64_t written = 0;
    if (const auto next = slot.find("next_token"); next != slot.end()) {
      if (next->is_array() && !next->empty() && next->front().is_object()) written = count_of(next->front(), "n_decoded");
      else if (next->is_object()) written = count_of(*next, "n_decoded");
    }
    return Json{{"active", true},
                {"promptTokens", count_of(slot, "n_prompt_tokens")},
                {"promptTokensProcessed", count_of(slot, "n_prompt_tokens_processed")},
                {"completionTokens", written}};
  }
  return Json{{"active", false}};
}

}  // namespace nestkeep::local_ai
