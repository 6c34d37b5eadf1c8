/*
 * Runs chat requests and prompt token counts against the engine over HTTP, and cancels them. Raw
 * messages and tools are decoded, options are checked, and a body with sorted keys is built, then
 * written as text that keeps the caller's own schema spelling. ai_chat posts that text and
 * reshapes the reply; ai_count_prompt_tokens has the engine render it to a prompt and then
 * tokenizes the prompt. Both enter a ChatCancel flag and an InFlight count in AiState before
 * making sure the engine runs, then copy its address under engine_lock. ai_cancel_generation
 * raises the flags before it stops the engine.
 */
#include "local_ai/chat.h"

#include <curl/curl.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "local_ai/ai_state_members.h"
#include "local_ai/engine.h"
#include "local_ai/image_transcode.h"
#include "local_ai/pack_files.h"
#include "local_ai/runtime_config.h"
#include "text/bounded_json.h"

namespace nestkeep::local_ai {
namespace {

using SortedJson = nlohmann::json;

// An absent key and a null both read as not given. A value of another type raises `bad`, which is
// not lowered here, so one flag can serve several calls and be checked once after the last.
std::optional<std::string> opt_text(const Json& v, const char* key, bool& bad) {
  auto it = v.find(key);
  if (it == v.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) {
    bad = true;
    return std::nullopt;
  }
  return it->get<std::string>();
}

// Here null counts as a wrong type, unlike in opt_text. `record` only goes into the error text.
std::expected<std::string, std::string> req_text(const Json& v, const char* key, const char* record) {
  auto it = v.find(key);
  if (it == v.end()) return std::unexpected(std::string("missing field `") + key + "` of struct " + record);
  if (!it->is_string()) return std::unexpected(std::string("invalid type for `") + key + "` of struct " + record + ": expected a string");
  return it->get<std::string>();
}

// The result points into `v`, so `v` must outlive it. A null result means either an absent key or
// a wrong type, and only `error` tells them apart, so the caller has to look at `error`
// afterwards. An explicit null value is refused as well.
const Json* list_of(const Json& v, const char* key, std::string& error) {
  auto it = v.find(key);
  if (it == v.end()) return nullptr;
  if (!it->is_array()) error = std::string("invalid type for `") + key + "`: expected a sequence";
  return it->is_array() ? &*it : nullptr;
}

// Strips just the four characters JSON allows as white space around a value, so a text placed
// inside a larger body loses its padding and nothing else.
std::string trim_json_text(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The parser reports refused text as a discarded value. It becomes an empty result here, so that
// callers do not compare or dump a discarded value.
std::optional<SortedJson> parse_whole(const std::string& text) {
  SortedJson v = text::parse_bounded_json<SortedJson>(text);
  if (v.is_discarded()) return std::nullopt;
  return v;
}

// Keeps a flag of its own in state.request_cancels for as long as the request lives. Adding and
// erasing take the same lock that ai_cancel_generation holds while it walks the set, so the set
// does not change under that walk. The AiState must outlive this object.
struct ChatCancel {
  AiState& state;
  std::shared_ptr<std::atomic<bool>> flag = std::make_shared<std::atomic<bool>>(false);
  explicit ChatCancel(AiState& s) : state(s) {
    std::lock_guard guard(state.cancel_lock);
    state.request_cancels.insert(flag);
  }
  ~ChatCancel() {
    std::lock_guard guard(state.cancel_lock);
    state.request_cancels.erase(flag);
  }
};

// Raises the count of running requests at once; the end of the request is reported through
// touch_engine_activity. As a scope object it does so on early returns and exceptions too.
struct InFlight {
  AiState& state;
  explicit InFlight(AiState& s) : state(s) { state.in_flight.fetch_add(1); }
  ~InFlight() { touch_engine_activity(state); }
};

struct HttpAnswer {
  long status = 0;
  std::string body;
};
enum class SendFailure { Timeout, Aborted, Other };

// Sends one blocking POST and gathers the whole answer in memory. Any HTTP status counts as an
// answer, 404 and 500 included, so callers must check `status` themselves. A SendFailure means
// that the transfer did not complete, with Aborted standing for a raised cancel flag.
std::expected<HttpAnswer, SendFailure> post_json(const std::string& url, const std::string& key, const std::string& body,
                                                 long timeout_seconds, const std::atomic<bool>& cancel) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return std::unexpected(SendFailure::Other);
  HttpAnswer answer;
  const std::string auth = "Authorization: Bearer " + key;
  curl_slist* headers = curl_slist_append(nullptr, auth.c_str());
  headers = curl_slist_append(headers, "Content-Type: application/json");
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> list(headers, &curl_slist_free_all);
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  // libcurl keeps this pointer without copying the bytes, so `body` must stay unchanged until
  // curl_easy_perform returns. The explicit size below makes it send the full length instead of
  // stopping at a zero byte.
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT, timeout_seconds);
  // Keeps libcurl from using signals for its timeouts, which could disturb other threads of the
  // program.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // The star switches proxies off for every host, also those set through environment variables, so
  // the request and its bearer key go straight to the engine's address.
  curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer.body);
  // The unary plus turns the lambda into a plain function pointer, which a variadic call such as
  // curl_easy_setopt needs. Returning anything but the full byte count would make libcurl end the
  // transfer with an error.
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, +[](char* d, std::size_t s, std::size_t n, void* u) {
    static_cast<std::string*>(u)->append(d, s * n);
    return s * n;
  });
  // Progress calls are off by default, and without this line the cancel callback below would not
  // run. libcurl also makes them while no data arrives, so a raised flag can end a long silent
  // generation: the callback returns 1 and the transfer ends with CURLE_ABORTED_BY_CALLBACK.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &cancel);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, +[](void* u, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
    return static_cast<const std::atomic<bool>*>(u)->load() ? 1 : 0;
  });
  const CURLcode rc = curl_easy_perform(c);
  if (rc == CURLE_OPERATION_TIMEDOUT) return std::unexpected(SendFailure::Timeout);
  if (rc == CURLE_ABORTED_BY_CALLBACK) return std::unexpected(SendFailure::Aborted);
  if (rc != CURLE_OK) return std::unexpected(SendFailure::Other);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
  return answer;
}

// A request whose connection broke: "AI_ENGINE_STOPPED" when the server it
// was sent to has ended or is no longer the engine, "AI_ENGINE_UNAVAILABLE"
// when it still runs. A crashing server closes its connections a moment
// before the system reports its exit, so the exit is given a short time to
// settle before the server counts as running.
std::string classify_lost_engine(AiState& state, const std::shared_ptr<RegisteredChild>& child) {
  const auto deadline = std::chrono::steady_clock::now() + state.timings.exit_settle;
  for (;;) {
    // A result without a value ends the wait at once. A value of false is polled again every 10 ms
    // until the deadline.
    auto gone = poll_engine_exit(*child);
    if (gone && *gone) return "AI_ENGINE_STOPPED";
    if (!gone || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::lock_guard guard(state.engine_lock);
  // Comparing the children catches a restart in the meantime: an engine may be running, but it is
  // not the one this request was sent to.
  if (!state.engine || state.engine->process.child() != child) return "AI_ENGINE_STOPPED";
  return "AI_ENGINE_UNAVAILABLE";
}

}  // namespace

// Unknown keys are ignored and `role` may hold any string. The first bad field ends the decoding,
// except for a list of the wrong type, which is reported only at the end.
std::expected<ChatMessage, std::string> decode_chat_message(const Json& v) {
  if (!v.is_object()) return std::unexpected("invalid type: expected struct AiChatMessage");
  ChatMessage m;
  auto role = req_text(v, "role", "AiChatMessage");
  if (!role) return std::unexpected(role.error());
  auto content = req_text(v, "content", "AiChatMessage");
  if (!content) return std::unexpected(content.error());
  m.role = *role;
  m.content = *content;
  bool bad = false;
  m.tool_call_id = opt_text(v, "toolCallId", bad);
  m.reasoning_content = opt_text(v, "reasoningContent", bad);
  if (bad) return std::unexpected("invalid type for an optional text of struct AiChatMessage");
  std::string error;
  if (const Json* images = list_of(v, "images", error)) {
    for (const auto& i : *images) {
      if (!i.is_object()) return std::unexpected("invalid type: expected struct AiImage");
      auto mime = req_text(i, "mimeType", "AiImage");
      if (!mime) return std::unexpected(mime.error());
      auto data = req_text(i, "dataBase64", "AiImage");
      if (!data) return std::unexpected(data.error());
      m.images.push_back({*mime, *data});
    }
  }
  if (const Json* calls = list_of(v, "toolCalls", error)) {
    for (const auto& c : *calls) {
      if (!c.is_object()) return std::unexpected("invalid type: expected struct AiToolCallInput");
      auto id = req_text(c, "id", "AiToolCallInput");
      auto name = req_text(c, "name", "AiToolCallInput");
      auto args = req_text(c, "arguments", "AiToolCallInput");
      if (!id) return std::unexpected(id.error());
      if (!name) return std::unexpected(name.error());
      if (!args) return std::unexpected(args.error());
      m.tool_calls.push_back({*id, *name, *args});
    }
  }
  // list_of gives null for a wrongly typed list just as for an absent one, so the loops above were
  // simply skipped. This check is what refuses a message whose `images` is a string, for example.
  // If both lists are wrong, the text for `toolCalls` has replaced the one for `images`.
  if (!error.empty()) return std::unexpected(error);
  return m;
}

// `function` may be any JSON value at this point. `functionText` is the caller's own spelling of
// that value; whether the two agree is settled later in check_tool_schema.
std::expected<ChatTool, std::string> decode_chat_tool(const Json& v) {
  if (!v.is_object()) return std::unexpected("invalid type: expected struct AiToolDefinition");
  auto type = req_text(v, "type", "AiToolDefinition");
  if (!type) return std::unexpected(type.error());
  auto fn = v.find("function");
  if (fn == v.end()) return std::unexpected("missing field `function` of struct AiToolDefinition");
  bool bad = false;
  ChatTool t{*type, SortedJson(*fn), opt_text(v, "functionText", bad)};
  if (bad) return std::unexpected("invalid type for `functionText` of struct AiToolDefinition");
  return t;
}

std::expected<ChatOptions, std::string> validate_chat_options(const std::optional<std::string>& tool_choice,
                                                              std::optional<std::uint32_t> max_tokens,
                                                              std::optional<double> temperature,
                                                              const std::optional<Json>& schema, std::size_t tools) {
  ChatOptions o;
  o.tool_choice = tool_choice.value_or("auto");
  // "required" is refused without tools, since there would be nothing to call. "auto" and "none"
  // pass with any number of tools.
  if (!(o.tool_choice == "auto" || o.tool_choice == "none" || (o.tool_choice == "required" && tools > 0))) {
    return std::unexpected("AI_TOOL_CHOICE_INVALID");
  }
  // The configuration is loaded even when the caller gives max_tokens, so a failing load refuses
  // the request either way. The configured default has to pass the same range check, 1 to 16384.
  auto config = load_ai_runtime_config();
  if (!config) return std::unexpected(config.error());
  o.max_tokens = max_tokens.value_or(config->main_response_tokens);
  if (o.max_tokens == 0 || o.max_tokens > 16384) return std::unexpected("AI_MAX_TOKENS_INVALID");
  o.temperature = temperature.value_or(0.2);
  // NaN would slip through both comparisons, so isfinite has to catch it. The bounds 0 and 2 are
  // themselves allowed.
  if (!std::isfinite(o.temperature) || o.temperature < 0 || o.temperature > 2) {
    return std::unexpected("AI_TEMPERATURE_INVALID");
  }
  if (schema && !schema->is_null()) {
    // A schema needs tool_choice "none" said outright: a missing choice has already become "auto"
    // above and is refused here. An empty object is refused too, while a JSON null counts as no
    // schema. The size limit applies to the compact dump, not to the caller's text.
    if (tools > 0 || o.tool_choice != "none" || !schema->is_object() || schema->empty() ||
        schema->dump().size() > 65536) {
      return std::unexpected("AI_RESPONSE_SCHEMA_INVALID");
    }
    o.response_schema = SortedJson(*schema);
  }
  return o;
}

// Builds the tools array as text, because sorted JSON would lose the key order of the caller's
// function texts. The result is empty when no tool brings a text; if only some do, the others are
// written from their parsed form. For type "function" and the text {"b":1,"a":2} the result is
// [{"type":"function","function":{"b":1,"a":2}}].
std::expected<std::optional<std::string>, std::string> check_tool_schema(const std::vector<ChatTool>& tools) {
  bool any = false;
  for (const auto& t : tools) any = any || t.function_text.has_value();
  if (!any) return std::optional<std::string>{};
  std::uint64_t total = 0;
  std::string text = "[";
  for (std::size_t i = 0; i < tools.size(); ++i) {
    const std::string fn = tools[i].function_text ? *tools[i].function_text : tools[i].function.dump();
    // Adding up before parsing keeps the function text parsed here to 2 MiB in total. The finished
    // array is measured again below, since the wrapping around each function adds bytes.
    total += fn.size();
    if (total > 2'097'152) return std::unexpected("AI_TOOL_SCHEMA_INVALID");
    auto parsed = parse_whole(fn);
    // Both sides are sorted JSON, so key order and spacing make no difference. A text that says
    // something else than `function` is refused, which keeps the text that is sent equal to the
    // decoded value.
    if (!parsed || !parsed->is_object() || *parsed != tools[i].function) return std::unexpected("AI_TOOL_SCHEMA_INVALID");
    if (i > 0) text += ",";
    text += "{\"type\":" + SortedJson(tools[i].type).dump() + ",\"function\":" + trim_json_text(fn) + "}";
  }
  text += "]";
  if (text.size() > 2'097'152) return std::unexpected("AI_TOOL_SCHEMA_INVALID");
  return std::optional<std::string>(text);
}

std::expected<SortedJson, std::string> to_engine_messages(const std::vector<ChatMessage>& messages) {
  // Stays empty when there is no user message, and then no reasoning is passed on at all.
  std::optional<std::size_t> last_user;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (messages[i].role == "user") last_user = i;
  }
  SortedJson out = SortedJson::array();
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const auto& m = messages[i];
    SortedJson e = SortedJson::object();
    if (m.images.empty()) {
      e["content"] = m.content;
    } else {
      // With pictures, `content` becomes a list of parts instead of a string. The text part comes
      // first and is written even when the text is empty.
      SortedJson parts = SortedJson::array({{{"type", "text"}, {"text", m.content}}});
      for (const auto& image : m.images) {
        // The limit counts base64 characters: 16,777,216 of them hold about 12 MiB of picture
        // data. It is applied before the WebP conversion, so it does not bound the PNG that comes
        // out.
        if ((image.mime_type != "image/png" && image.mime_type != "image/jpeg" && image.mime_type != "image/webp") ||
            image.data_base64.size() > 16'777'216) {
          return std::unexpected("AI_IMAGE_INVALID");
        }
        // The server's decoder has no WebP: such a picture goes as PNG.
        std::string url;
        if (image.mime_type == "image/webp") {
          auto png = webp_base64_to_png_base64(image.data_base64);
          if (!png) return std::unexpected("AI_IMAGE_INVALID");
          url = "data:image/png;base64," + *png;
        } else {
          url = "data:" + image.mime_type + ";base64," + image.data_base64;
        }
        parts.push_back({{"type", "image_url"}, {"image_url", {{"url", std::move(url)}}}});
      }
      e["content"] = std::move(parts);
    }
    e["role"] = m.role;
    if (m.tool_call_id) e["tool_call_id"] = *m.tool_call_id;
    // Reasoning goes back only for assistant messages with tool calls that follow the last user
    // message. With the roles user, assistant, tool, user, assistant at 0 to 4, last_user is 3:
    // the reasoning of message 1 is dropped and that of message 4 is kept.
    const bool keep_reasoning = last_user && i > *last_user;
    if (m.role == "assistant" && !m.tool_calls.empty() && m.reasoning_content && keep_reasoning) {
      e["reasoning_content"] = *m.reasoning_content;
    }
    if (!m.tool_calls.empty()) {
      SortedJson calls = SortedJson::array();
      for (const auto& c : m.tool_calls) {
        calls.push_back({{"id", c.id}, {"type", "function"}, {"function", {{"name", c.name}, {"arguments", c.arguments}}}});
      }
      e["tool_calls"] = std::move(calls);
    }
    out.push_back(std::move(e));
  }
  return out;
}

// Reads an optional cap from the environment. The text must be a whole decimal number from 1 to
// 16384; "100x", "0" or a number too large for long gives no cap instead of an error.
std::optional<std::uint32_t> test_output_token_cap() {
  const char* v = std::getenv("NESTKEEP_TEST_MAX_OUTPUT_TOKENS");
  if (v == nullptr) return std::nullopt;
  char* end = nullptr;
  const long cap = std::strtol(v, &end, 10);
  if (end == v || *end != '\0' || cap < 1 || cap > 16384) return std::nullopt;
  return static_cast<std::uint32_t>(cap);
}

// Settings that are not given stay out of the body, except cache_prompt, which defaults to true.
// `tools` is written even when the list is empty, and serialize_request_body relies on that key.
// Streaming is off because post_json hands over one complete answer.
SortedJson build_chat_request_body(SortedJson messages, const std::vector<ChatTool>& tools, const ChatOptions& o,
                                   std::optional<bool> enable_reasoning, std::optional<bool> parallel_tool_calls,
                                   std::optional<std::uint32_t> reasoning_budget, std::optional<bool> cache_prompt) {
  SortedJson body = SortedJson::object();
  body["cache_prompt"] = cache_prompt.value_or(true);
  if (enable_reasoning) body["chat_template_kwargs"] = {{"enable_thinking", *enable_reasoning}};
  std::uint32_t max_tokens = o.max_tokens;
  if (const auto cap = test_output_token_cap(); cap && *cap < max_tokens) {
    max_tokens = *cap;
    // Lowering the limit could leave the reasoning budget at or above it, so the budget is pulled
    // down as well. With a cap of 100, a limit of 4096 and a budget of 2048 become 100 and 99.
    // With a cap of 1 both become 1.
    if (reasoning_budget && *reasoning_budget >= max_tokens) reasoning_budget = max_tokens > 1 ? max_tokens - 1 : 1;
  }
  body["max_tokens"] = max_tokens;
  body["messages"] = std::move(messages);
  body["model"] = "local";
  if (parallel_tool_calls) body["parallel_tool_calls"] = *parallel_tool_calls;
  if (reasoning_budget) body["reasoning_budget_tokens"] = *reasoning_budget;
  if (o.response_schema) body["response_format"] = {{"schema", *o.response_schema}, {"type", "json_object"}};
  body["stream"] = false;
  body["temperature"] = o.temperature;
  body["tool_choice"] = o.tool_choice;
  SortedJson engine_tools = SortedJson::array();
  for (const auto& t : tools) engine_tools.push_back({{"function", t.function}, {"type", t.type}});
  body["tools"] = std::move(engine_tools);
  return body;
}

// Writes the body with the given schema and tools texts in place of the parsed values, so their
// key order survives. Each text must first parse to the same value the body holds. Without any
// text this is a plain dump.
std::expected<std::string, std::string> serialize_request_body(const SortedJson& body,
                                                              const std::optional<std::string>& schema_text,
                                                              const std::optional<std::string>& tools_text) {
  if (schema_text) {
    auto parsed = schema_text->size() <= 65536 ? parse_whole(*schema_text) : std::nullopt;
    // The contains test has to come before the index: `body` is const, and reading a missing key
    // of a const object is undefined in this JSON library.
    if (!parsed || !body.contains("response_format") || *parsed != body["response_format"]["schema"]) {
      return std::unexpected("AI_RESPONSE_SCHEMA_INVALID");
    }
  }
  if (tools_text) {
    auto parsed = tools_text->size() <= 2'097'152 ? parse_whole(*tools_text) : std::nullopt;
    if (!parsed || !parsed->is_array() || *parsed != body["tools"]) return std::unexpected("AI_TOOL_SCHEMA_INVALID");
  }
  if (!schema_text && !tools_text) return body.dump();
  std::string out = "{";
  bool first = true;
  // Keys come in sorted order, as in a plain dump, so only the two replaced values can differ from
  // what dump would write.
  for (const auto& [key, value] : body.items()) {
    if (!first) out += ",";
    first = false;
    out += SortedJson(key).dump() + ":";
    if (key == "tools" && tools_text) out += *tools_text;
    else if (key == "response_format" && schema_text) out += "{\"type\":\"json_object\",\"schema\":" + trim_json_text(*schema_text) + "}";
    else out += value.dump();
  }
  return out + "}";
}

// Only the first choice is read. Without a choice object that has a `message` the result is empty;
// any other missing or wrongly typed field falls back to a default.
std::optional<Json> parse_chat_response(const SortedJson& answer) {
  if (!answer.is_object() || !answer.contains("choices") || !answer["choices"].is_array() ||
      answer["choices"].empty() || !answer["choices"][0].is_object() || !answer["choices"][0].contains("message")) {
    return std::nullopt;
  }
  const auto& choice = answer["choices"][0];
  const auto& message = choice["message"];
  const auto text_at = [](const SortedJson& obj, const char* key) -> std::optional<std::string> {
    if (obj.is_object() && obj.contains(key) && obj[key].is_string()) return obj[key].get<std::string>();
    return std::nullopt;
  };
  Json calls = Json::array();
  if (message.is_object() && message.contains("tool_calls") && message["tool_calls"].is_array()) {
    for (const auto& c : message["tool_calls"]) {
      const SortedJson fn = c.is_object() && c.contains("function") ? c["function"] : SortedJson();
      // Gaps in a tool call are filled, not refused: "tool-call" for the id, an empty name, and
      // "{}" as the arguments, which is still valid JSON. Several calls without an id therefore
      // share the same one.
      calls.push_back(Json{{"id", text_at(c, "id").value_or("tool-call")},
                           {"name", text_at(fn, "name").value_or("")},
                           {"arguments", text_at(fn, "arguments").value_or("{}")}});
    }
  }
  const auto finish = text_at(choice, "finish_reason");
  // "length" wins over tool calls, because calls in an answer that was cut off may be incomplete;
  // they are still listed in `toolCalls`. Otherwise the presence of calls decides, even when the
  // engine said "stop". A missing finish reason equals none of these texts.
  std::string reason = finish == "length" ? "length"
                       : !calls.empty()    ? "tool_calls"
                       : finish == "tool_calls" ? "tool_calls"
                                                : "stop";
  Json out = Json::object();
  // Reasoning is handed out only beside finished tool calls, the case in which to_engine_messages
  // can send it back. `reasoning_content` is preferred over `reasoning`.
  if (!calls.empty() && reason != "length") {
    auto reasoning = text_at(message, "reasoning_content");
    if (!reasoning) reasoning = text_at(message, "reasoning");
    if (reasoning) out["reasoningContent"] = *reasoning;
  }
  out["content"] = text_at(message, "content").value_or("");
  out["finishReason"] = reason;
  out["toolCalls"] = calls;
  // A count that is missing, negative or not an integer becomes null, so that it cannot be
  // mistaken for a real zero.
  const auto usage = [&](const char* pointer) -> Json {
    const auto p = SortedJson::json_pointer(pointer);
    if (!answer.contains(p)) return nullptr;
    const auto& v = answer[p];
    if (v.is_number_unsigned() || (v.is_number_integer() && v.get<std::int64_t>() >= 0)) return v.get<std::uint64_t>();
    return nullptr;
  };
  out["promptTokens"] = usage("/usage/prompt_tokens");
  out["cachedPromptTokens"] = usage("/usage/prompt_tokens_details/cached_tokens");
  out["completionTokens"] = usage("/usage/completion_tokens");
  out["totalTokens"] = usage("/usage/total_tokens");
  return out;
}

CommandResult ai_chat(const std::vector<AiChatMessage>& raw_messages, const std::vector<AiToolDefinition>& raw_tools,
                      const AiChatOptions& options, AiState& state) {
  // JSON calls can throw, for example dump on text that is not valid UTF-8. The catch below turns
  // that into an error result, and the scope objects still clean up on the way.
  try {
    std::vector<ChatMessage> messages;
    for (const auto& m : raw_messages) {
      auto decoded = decode_chat_message(m.value);
      if (!decoded) return std::unexpected("invalid args `messages` for command `ai_chat`: " + decoded.error());
      messages.push_back(std::move(*decoded));
    }
    std::vector<ChatTool> tools;
    for (const auto& t : raw_tools) {
      auto decoded = decode_chat_tool(t.value);
      if (!decoded) return std::unexpected("invalid args `tools` for command `ai_chat`: " + decoded.error());
      tools.push_back(std::move(*decoded));
    }
    auto o = validate_chat_options(options.tool_choice, options.max_tokens, options.temperature,
                                   options.response_json_schema, tools.size());
    if (!o) return std::unexpected(o.error());
    // A budget needs reasoning switched on outright, since an unset option does not equal true. It
    // must be at least 1 and below max_tokens, which leaves at least one token for the answer
    // itself.
    if (options.reasoning_budget_tokens &&
        (options.enable_reasoning != true || *options.reasoning_budget_tokens < 1 ||
         *options.reasoning_budget_tokens >= o->max_tokens)) {
      return std::unexpected("AI_MAX_TOKENS_INVALID");
    }
    // The phase goes into the diagnostic events as it is, so only these four fixed words are let
    // through.
    const std::string phase = options.diagnostic_phase.value_or("generation");
    if (phase != "generation" && phase != "tool-selection" && phase != "tool-planning" &&
        phase != "write-selection-audit") {
      return std::unexpected("AI_DIAGNOSTIC_PHASE_INVALID");
    }
    const auto started = std::chrono::steady_clock::now();
    auto& log = *state.diagnostics;
    const auto elapsed = [&] {
      return std::to_string(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
    };
    const auto fail = [&](const std::string& code) {
      log.event("engine-request-finished", {{"phase", phase}, {"outcome", "failed"}, {"error", code}, {"duration_ms", elapsed()}});
      return std::unexpected(code);
    };
    log.event("engine-request-started",
              {{"phase", phase}, {"messages", std::to_string(messages.size())}, {"tools", std::to_string(tools.size())},
               {"max_tokens", std::to_string(o->max_tokens)},
               {"temperature_milli", std::to_string(static_cast<long long>(std::llround(o->temperature * 1000)))},
               {"structured_output", o->response_schema ? "true" : "false"},
               {"fallback_expanded", options.fallback_expanded.value_or(false) ? "true" : "false"}});
    // Each request has its own cancel flag, so that a new request never
    // clears the cancellation of another one still in flight.
    ChatCancel cancel(state);
    state.generation_cancel = false;
    // The flag and the count are in place before the engine is started, so a cancel that comes
    // during the start is seen by this request as well.
    InFlight in_flight(state);
    if (auto ok = ensure_engine_running(state, requested_idle_minutes(state)); !ok) return fail(ok.error());
    std::string base, key;
    std::shared_ptr<RegisteredChild> child;
    {
      // Everything needed is copied so that the lock is not held during a request of up to 900
      // seconds. The shared child pointer lets classify_lost_engine ask later about exactly this
      // process.
      std::lock_guard guard(state.engine_lock);
      if (!state.engine) return std::unexpected("AI_ENGINE_NOT_RUNNING");
      base = state.engine->base_url;
      key = state.engine->api_key;
      child = state.engine->process.child();
    }
    auto engine_messages = to_engine_messages(messages);
    if (!engine_messages) return std::unexpected(engine_messages.error());
    auto tools_text = check_tool_schema(tools);
    if (!tools_text) return std::unexpected(tools_text.error());
    const SortedJson body = build_chat_request_body(std::move(*engine_messages), tools, *o, options.enable_reasoning,
                                                    options.parallel_tool_calls, options.reasoning_budget_tokens,
                                                    options.cache_prompt);
    auto text = serialize_request_body(body, options.response_json_schema_text, *tools_text);
    if (!text) return std::unexpected(text.error());
    auto answer = post_json(base + "/v1/chat/completions", key, *text, 900, *cancel.flag);
    if (!answer) {
      // The flag is looked at before the kind of failure. A cancel also stops the engine, so the
      // connection may simply break, and that would otherwise be reported as a stopped engine.
      if (*cancel.flag) return fail("AI_GENERATION_CANCELLED");
      if (answer.error() == SendFailure::Timeout) return fail("AI_REQUEST_TIMEOUT");
      return fail(classify_lost_engine(state, child));
    }
    // A complete answer can still arrive just as the cancel is raised; it is then thrown away.
    if (*cancel.flag) {
      log.event("engine-request-finished", {{"phase", phase}, {"outcome", "cancelled"},
                                            {"error", "AI_GENERATION_CANCELLED"}, {"duration_ms", elapsed()}});
      return std::unexpected("AI_GENERATION_CANCELLED");
    }
    if (answer->status < 200 || answer->status > 299) {
      // An overlong prompt is recognised by the wording of the engine's 400 answer, so this match
      // depends on that text. Other statuses keep their number, 503 becoming AI_HTTP_503.
      if (answer->status == 400 && answer->body.find("exceeds the available context size") != std::string::npos) {
        return fail("AI_CONTEXT_LIMIT");
      }
      return fail("AI_HTTP_" + std::to_string(answer->status));
    }
    log.generated_response(phase, answer->body.size());
    auto parsed = parse_whole(answer->body);
    if (!parsed) return fail("AI_RESPONSE_INVALID");
    auto result = parse_chat_response(*parsed);
    if (!result) return fail("AI_RESPONSE_INVALID");
    std::vector<std::pair<std::string, std::string>> pairs = {{"phase", phase}, {"outcome", "succeeded"}, {"duration_ms", elapsed()}};
    for (auto [name, key_name] : {std::pair{"promptTokens", "prompt_tokens"}, std::pair{"cachedPromptTokens", "cached_prompt_tokens"},
                                  std::pair{"completionTokens", "completion_tokens"}, std::pair{"totalTokens", "total_tokens"}}) {
      // Counts the engine did not report are null and are left out of the log, as get would throw
      // on them.
      if (!(*result)[name].is_null()) pairs.emplace_back(key_name, std::to_string((*result)[name].get<std::uint64_t>()));
    }
    log.event("engine-request-finished", pairs);
    return *result;
  } catch (const std::exception& e) {
    return std::unexpected(std::string("AI_ENGINE_TASK_FAILED:") + e.what());
  }
}

namespace {

// One request of the prompt count. `accept` says whether the answer holds
// what the count needs: an answer without it is logged as failed.
std::expected<SortedJson, std::string> post_engine_request(AiState& state, const std::string& base,
                                                           const std::string& key, const std::string& path,
                                                           const std::string& text, const std::atomic<bool>& cancel,
                                                           const std::function<bool(const SortedJson&)>& accept) {
  auto& log = *state.diagnostics;
  log.event("prompt-count", {{"phase", path}, {"outcome", "started"}});
  const auto failed = [&] {
    log.event("prompt-count", {{"phase", path}, {"outcome", "failed"}});
    return std::unexpected(std::string("AI_PROMPT_COUNT_UNAVAILABLE"));
  };
  // Rendering and tokenizing get 30 seconds each, against 900 for a generation. A failed send, a
  // bad status, an answer above 8 MiB and an unusable body all end in the same error code, and so
  // does a cancel during the transfer.
  auto answer = post_json(base + "/" + path, key, text, 30, cancel);
  if (!answer) return failed();
  log.event("prompt-count-http", {{"phase", path}, {"http_status", std::to_string(answer->status)}});
  if (answer->status < 200 || answer->status > 299 || answer->body.size() > 8'388'608) return failed();
  auto parsed = parse_whole(answer->body);
  if (!parsed || !accept(*parsed)) return failed();
  log.event("prompt-count", {{"phase", path}, {"outcome", "succeeded"}});
  return *parsed;
}

}  // namespace

CommandResult ai_count_prompt_tokens(const std::vector<AiChatMessage>& raw_messages,
                                     const std::vector<AiToolDefinition>& raw_tools,
                                     const std::optional<std::string>& tool_choice,
                                     std::optional<bool> enable_reasoning, std::optional<bool> parallel_tool_calls,
                                     AiState& state) {
  try {
    std::vector<ChatMessage> messages;
    for (const auto& m : raw_messages) {
      auto decoded = decode_chat_message(m.value);
      if (!decoded) return std::unexpected("invalid args `messages` for command `ai_count_prompt_tokens`: " + decoded.error());
      messages.push_back(std::move(*decoded));
    }
    std::vector<ChatTool> tools;
    for (const auto& t : raw_tools) {
      auto decoded = decode_chat_tool(t.value);
      if (!decoded) return std::unexpected("invalid args `tools` for command `ai_count_prompt_tokens`: " + decoded.error());
      tools.push_back(std::move(*decoded));
    }
    // Messages with pictures are refused before the engine is started, because the count below
    // comes from tokenizing rendered text alone.
    for (const auto& m : messages) {
      if (!m.images.empty()) return std::unexpected("AI_PROMPT_COUNT_UNAVAILABLE");
    }
    // Fixed values stand in for the output limit and the temperature. They are part of the body
    // and so of the cache key, and being constant they do not split the cache.
    auto o = validate_chat_options(tool_choice, 1, std::nullopt, std::nullopt, tools.size());
    if (!o) return std::unexpected(o.error());
    o->temperature = 0;
    auto tools_text = check_tool_schema(tools);
    if (!tools_text) return std::unexpected(tools_text.error());
    auto engine_messages = to_engine_messages(messages);
    if (!engine_messages) return std::unexpected(engine_messages.error());
    const SortedJson body = build_chat_request_body(std::move(*engine_messages), tools, *o, enable_reasoning,
                                                    parallel_tool_calls, std::nullopt, true);
    auto text = serialize_request_body(body, std::nullopt, *tools_text);
    if (!text) return std::unexpected(text.error());
    if (text->size() > 2'097'152) return std::unexpected("AI_PROMPT_COUNT_UNAVAILABLE");
    ChatCancel cancel(state);
    state.generation_cancel = false;
    InFlight in_flight(state);
    if (auto ok = ensure_engine_running(state, requested_idle_minutes(state)); !ok) return std::unexpected(ok.error());
    std::string base, key;
    {
      std::lock_guard guard(state.engine_lock);
      if (!state.engine) return std::unexpected("AI_ENGINE_NOT_RUNNING");
      base = state.engine->base_url;
      key = state.engine->api_key;
    }
    const SortedJson cache_source = {{"payload", body},
                                     {"toolSchemaOrder", *tools_text ? SortedJson::parse(**tools_text) : SortedJson()}};
    // The tools text keeps its own key order in the key.
    std::string key_text = cache_source.dump();
    // The dumped payload has its keys sorted, so two tool texts that differ only in key order
    // would look the same in it. Adding the raw text gives them different cache keys. Without a
    // tools text, toolSchemaOrder is null.
    if (*tools_text) {
      key_text = "{\"payload\":" + body.dump() + ",\"toolSchemaOrder\":" + **tools_text + "}";
    }
    // The engine's key is hashed along with the request, so a count made under another key is not
    // reused.
    const std::string cache_key = sha256_hex(key + key_text);
    auto& log = *state.diagnostics;
    {
      // The cache holds just the latest count. The lock is released before the engine is asked, so
      // two equal requests at the same time may both do the work, and the later one stores its
      // result last.
      std::lock_guard guard(state.prompt_count_lock);
      if (state.prompt_count && state.prompt_count->first == cache_key) {
        log.event("prompt-count", {{"phase", "cache"}, {"prompt_tokens", std::to_string(state.prompt_count->second)}});
        return Json(state.prompt_count->second);
      }
    }
    auto rendered = post_engine_request(state, base, key, "apply-template", *text, *cancel.flag,
                                        [](const SortedJson& a) { return a.is_object() && a.contains("prompt") && a["prompt"].is_string(); });
    if (!rendered) return std::unexpected(rendered.error());
    const SortedJson tokenize = {{"add_special", true}, {"content", (*rendered)["prompt"]}, {"parse_special", true}};
    // The count is the length of the token array, so the array is checked first: an empty one, or
    // one with an entry that is not a whole number of zero or more, is a failure and not a count.
    auto tokens = post_engine_request(state, base, key, "tokenize", tokenize.dump(), *cancel.flag, [](const SortedJson& a) {
      if (!a.is_object() || !a.contains("tokens") || !a["tokens"].is_array() || a["tokens"].empty()) return false;
      for (const auto& t : a["tokens"]) {
        if (!(t.is_number_unsigned() || (t.is_number_integer() && t.get<std::int64_t>() >= 0))) return false;
      }
      return true;
    });
    if (!tokens) return std::unexpected(tokens.error());
    // Catches a cancel raised too late to break off the transfer, before the count is stored or
    // returned.
    if (*cancel.flag) return std::unexpected("AI_GENERATION_CANCELLED");
    const std::uint64_t count = (*tokens)["tokens"].size();
    {
      std::lock_guard guard(state.prompt_count_lock);
      state.prompt_count = std::pair{cache_key, count};
    }
    log.event("prompt-count", {{"phase", "complete"}, {"prompt_tokens", std::to_string(count)}});
    return Json(count);
  } catch (...) {
    return std::unexpected("AI_ENGINE_TASK_FAILED");
  }
}

// Cancels every request registered at this moment, not a single chosen one. A request that starts
// afterwards brings a fresh flag and is not affected.
CommandResult ai_cancel_generation(AiState& state) {
  state.generation_cancel = true;
  {
    // The flags go up before the engine is stopped. In the other order a request could lose its
    // connection while its flag is still down and report a lost engine instead of a cancellation.
    std::lock_guard guard(state.cancel_lock);
    for (const auto& flag : state.request_cancels) *flag = true;
  }
  state.diagnostics->event("generation-cancelled");
  if (auto ok = stop_running_engine(state); !ok) return std::unexpected(ok.error());
  // The engine is stopped: the snapshot says so, as after ai_stop_engine.
  (void)reset_status_after_stop(state);
  return Json(nullptr);
}

}  // namespace nestkeep::local_ai
