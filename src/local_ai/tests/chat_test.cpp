// The chat exchange: payload checks, the request text, the answer, and
// cancellation, against the stand-in inference server.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <png.h>
#include <webp/encode.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "local_ai/ai_commands.h"
#include "local_ai/chat.h"
#include "local_ai/models_index.h"
#include "pack_test_support.h"

namespace nestkeep::local_ai {
namespace {
using namespace testing;

std::vector<Json> records_of(const std::string& path) {
  std::vector<Json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) out.push_back(Json::parse(line));
  }
  return out;
}

// Compares the whole request text byte for byte. The keys come out sorted, except inside the tool
// and schema texts, which are inserted as the caller wrote them so that their key order survives.
TEST(ChatBody, MatchesTheRequestFormatFieldByField) {
  std::vector<ChatMessage> messages = {
      {"system", "Be brief", std::nullopt, {}, {}, std::nullopt},
      {"user", "Look", std::nullopt, {{"image/png", "AAAA"}}, {}, std::nullopt},
      {"assistant", "", std::nullopt, {}, {{"call-1", "get_portfolio_summary", "{}"}}, std::string("thinking")},
      {"tool", "{\"total\":1}", std::string("call-1"), {}, {}, std::nullopt},
  };
  // A tool carries its definition twice, parsed and as the original text. The two differ here only
  // in key order, which the check accepts; the request below must contain the text version, with
  // "parameters" before "name".
  std::vector<ChatTool> tools = {{"function", nlohmann::json::parse(R"({"name":"t","parameters":{"type":"object"}})"),
                                  std::string(R"({"parameters":{"type":"object"},"name":"t"})")}};
  // All options are left out, so the expected text also pins the defaults: 4096 tokens,
  // temperature 0.2 and tool choice "auto".
  auto o = validate_chat_options(std::nullopt, std::nullopt, std::nullopt, std::nullopt, tools.size());
  ASSERT_TRUE(o);
  auto engine = to_engine_messages(messages);
  ASSERT_TRUE(engine);
  auto tools_text = check_tool_schema(tools);
  // The first test asks whether the check succeeded, the second whether it returned a text to
  // insert.
  ASSERT_TRUE(tools_text && *tools_text);
  const auto body = build_chat_request_body(*engine, tools, *o, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  auto text = serialize_request_body(body, std::nullopt, *tools_text);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            R"({"cache_prompt":true,"max_tokens":4096,"messages":[{"content":"Be brief","role":"system"},)"
            R"({"content":[{"text":"Look","type":"text"},{"image_url":{"url":"data:image/png;base64,AAAA"},"type":"image_url"}],"role":"user"},)"
            R"({"content":"","reasoning_content":"thinking","role":"assistant","tool_calls":[{"function":{"arguments":"{}","name":"get_portfolio_summary"},"id":"call-1","type":"function"}]},)"
            R"({"content":"{\"total\":1}","role":"tool","tool_call_id":"call-1"}],"model":"local","stream":false,"temperature":0.2,"tool_choice":"auto",)"
            R"("tools":[{"type":"function","function":{"parameters":{"type":"object"},"name":"t"}}]})");
  // A later user turn drops the replayed reasoning.
  messages.push_back({"user", "and?", std::nullopt, {}, {}, std::nullopt});
  // Index 2 is the assistant message. Its reasoning was sent above, while only a tool result
  // followed it, and is left out once a new user message comes after.
  EXPECT_FALSE((*to_engine_messages(messages))[2].contains("reasoning_content"));
  // The schema text keeps its key order, "type" first.
  auto schema_options = validate_chat_options(std::string("none"), 100, 0, Json{{"type", "object"}}, 0);
  ASSERT_TRUE(schema_options);
  const auto schema_body = build_chat_request_body(nlohmann::json::array(), {}, *schema_options, true, false, 10, false);
  // The schema text is given with a space at either end. The request must hold it without those,
  // but with its inner spacing untouched.
  auto schema_text = serialize_request_body(schema_body, std::string(" {\"type\": \"object\"} "), std::nullopt);
  ASSERT_TRUE(schema_text);
  EXPECT_NE(schema_text->find(R"("response_format":{"type":"json_object","schema":{"type": "object"}})"), std::string::npos);
  EXPECT_NE(schema_text->find(R"("chat_template_kwargs":{"enable_thinking":true})"), std::string::npos);
  // The text must describe the same value as the schema that was validated; "array" against
  // "object" is refused.
  EXPECT_EQ(serialize_request_body(schema_body, std::string("{\"type\":\"array\"}"), std::nullopt).error(),
            "AI_RESPONSE_SCHEMA_INVALID");
}

// With a cap of 64 and 8192 tokens asked for, 64 are sent and the reasoning budget drops from 100
// to 63. When only 16 are asked for, the same cap changes nothing, so the budget stays at 100. "0"
// is ignored like the malformed values, and "64x" is not read as 64.
TEST(ChatBody, TestOutputCapLowersWhatTheEngineMayWrite) {
  struct Case {
    const char* cap;
    std::uint32_t asked;
    std::uint32_t sent;
    std::uint32_t reasoning_sent;
  };
  // The cap only ever lowers the request, keeps the reasoning budget below it, and a malformed value is ignored.
  const Case cases[] = {
      {nullptr, 8192, 8192, 100}, {"64", 8192, 64, 63},     {"500", 8192, 500, 100},  {"64", 16, 16, 100},
      {"0", 8192, 8192, 100},     {"abc", 8192, 8192, 100}, {"64x", 8192, 8192, 100}, {"99999", 8192, 8192, 100},
  };
  for (const auto& c : cases) {
    // A null cap removes the variable, so that the case really runs without one.
    if (c.cap) setenv("NESTKEEP_TEST_MAX_OUTPUT_TOKENS", c.cap, 1); else unsetenv("NESTKEEP_TEST_MAX_OUTPUT_TOKENS");
    auto o = validate_chat_options(std::string("none"), c.asked, 0, std::nullopt, 0);
    ASSERT_TRUE(o);
    const auto body = build_chat_request_body(nlohmann::json::array(), {}, *o, true, false, 100, false);
    EXPECT_EQ(body["max_tokens"].get<std::uint32_t>(), c.sent) << (c.cap ? c.cap : "unset");
    EXPECT_EQ(body["reasoning_budget_tokens"].get<std::uint32_t>(), c.reasoning_sent) << (c.cap ? c.cap : "unset");
  }
  // The variable belongs to the whole process and would otherwise cap the requests of later tests.
  unsetenv("NESTKEEP_TEST_MAX_OUTPUT_TOKENS");
}

TEST(ChatBody, RefusedOptionsNameTheirCode) {
  struct Case {
    std::optional<std::string> choice;
    std::optional<std::uint32_t> max;
    std::optional<double> temperature;
    std::optional<Json> schema;
    std::size_t tools;
    std::string code;
  };
  // Values just outside the limits are refused: 0 and 16385 tokens, and temperatures of -0.1 and
  // 2.0001. A response schema needs the tool choice "none" set explicitly, even when there are no
  // tools, and must be an object that is not empty. "required" without a tool to call is refused
  // as well.
  const std::vector<Case> cases = {
      {std::string("Auto"), {}, {}, {}, 1, "AI_TOOL_CHOICE_INVALID"},
      {std::string("required"), {}, {}, {}, 0, "AI_TOOL_CHOICE_INVALID"},
      {{}, 0u, {}, {}, 0, "AI_MAX_TOKENS_INVALID"},
      {{}, 16385u, {}, {}, 0, "AI_MAX_TOKENS_INVALID"},
      {{}, {}, 2.0001, {}, 0, "AI_TEMPERATURE_INVALID"},
      {{}, {}, -0.1, {}, 0, "AI_TEMPERATURE_INVALID"},
      {{}, {}, {}, Json{{"type", "object"}}, 0, "AI_RESPONSE_SCHEMA_INVALID"},
      {std::string("none"), {}, {}, Json::object(), 0, "AI_RESPONSE_SCHEMA_INVALID"},
      {std::string("none"), {}, {}, Json::array(), 0, "AI_RESPONSE_SCHEMA_INVALID"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(validate_chat_options(c.choice, c.max, c.temperature, c.schema, c.tools).error(), c.code);
  }
  // The upper limits themselves are accepted, and "none" may be combined with tools.
  EXPECT_TRUE(validate_chat_options(std::string("none"), 16384u, 2.0, std::nullopt, 3));
  EXPECT_EQ(to_engine_messages({{"user", "x", std::nullopt, {{"image/gif", "AA"}}, {}, std::nullopt}}).error(),
            "AI_IMAGE_INVALID");
  // Unlike a different key order, a different name in the two versions of a tool is a real
  // contradiction and is refused.
  std::vector<ChatTool> differing = {{"function", nlohmann::json::parse(R"({"name":"t"})"), std::string(R"({"name":"u"})")}};
  EXPECT_EQ(check_tool_schema(differing).error(), "AI_TOOL_SCHEMA_INVALID");
}

TEST(ChatAnswer, ParsesChoicesToolCallsAndUsage) {
  auto plain = parse_chat_response(nlohmann::json::parse(
      R"({"choices":[{"message":{"content":"Hello"},"finish_reason":"stop"}],"usage":{"prompt_tokens":12,"completion_tokens":3,"total_tokens":15}})"));
  ASSERT_TRUE(plain);
  EXPECT_EQ(*plain, (Json{{"content", "Hello"}, {"finishReason", "stop"}, {"toolCalls", Json::array()},
                          {"promptTokens", 12}, {"cachedPromptTokens", nullptr}, {"completionTokens", 3},
                          {"totalTokens", 15}}));
  // An untidy answer is repaired where possible. The presence of tool calls overrides the finish
  // reason "stop", and token counts that are negative or fractional become null instead of failing
  // the whole answer.
  auto calls = parse_chat_response(nlohmann::json::parse(
      R"({"choices":[{"message":{"reasoning":"r","tool_calls":[{"function":{"name":"a","arguments":{"x":1}}},{"id":"b"}]},"finish_reason":"stop"}],"usage":{"prompt_tokens":-1,"total_tokens":12.5}})"));
  ASSERT_TRUE(calls);
  EXPECT_EQ((*calls)["finishReason"], "tool_calls");
  EXPECT_EQ((*calls)["reasoningContent"], "r");
  // A call without an id gets "tool-call", and arguments sent as an object instead of a string are
  // replaced by an empty object's text, so the x of 1 is dropped.
  EXPECT_EQ((*calls)["toolCalls"][0], (Json{{"id", "tool-call"}, {"name", "a"}, {"arguments", "{}"}}));
  EXPECT_TRUE((*calls)["promptTokens"].is_null());
  EXPECT_TRUE((*calls)["totalTokens"].is_null());
  // An answer without any choice is an error, but a choice whose message is null still parses.
  EXPECT_FALSE(parse_chat_response(nlohmann::json::parse(R"({"choices":[]})")));
  EXPECT_TRUE(parse_chat_response(nlohmann::json::parse(R"({"choices":[{"message":null}]})")));
}

// Polls `done` until it holds, for at most 30 s (far past what a busy
// machine takes: only a fault reaches the bound).
bool wait_until(const std::function<bool()>& done) {
  // The steady clock is not affected by changes to the system time, so the limit holds even if
  // that is adjusted during the wait.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

struct Chat : ::testing::Test {
  DataFolder data;
  std::shared_ptr<AiState> state = new_ai_state();
  // Built from the data folder's path, so it must stay declared after it: members are initialised
  // in the order of their declaration.
  std::string records = data.path + "/standin.jsonl";
  // Shortens the waits around the engine's start so that the tests run quickly. The values belong
  // to the current state object, so a test that replaces the state must call this again.
  void SetUp() override {
    state->timings.start_grace = std::chrono::milliseconds(100);
    state->timings.readiness_interval = std::chrono::milliseconds(50);
    state->timings.probe_poll = std::chrono::milliseconds(20);
  }
  // Runs before the fixture's members are destroyed, so the engine is stopped while its data
  // folder still exists.
  void TearDown() override { stop_all_engines_on_exit(*state); }
  void install(const std::string& options) {
    auto files = sample_pack_files();
    files["runtime/llama-server"] = "#!/bin/sh\nexec '" + std::string(NK_BINARY_DIR) + "/nk_standin_llama' --record '" +
                                    records + "' " + options + " -- \"$@\"\n";
    files["runtime/libggml-cpu.so"] = "cpu";
    // Made after the two runtime files were put in, so that the manifest describes the files that
    // are really written.
    const Json m = sample_manifest("basic", 3, files);
    const std::string folder = data.root() + "/models/basic-3";
    for (const auto& [path, bytes] : files) write_file(folder + "/" + path, bytes);
    // The script is started as a program, which needs the execute permission.
    fs::permissions(folder + "/runtime/llama-server", fs::perms::owner_all);
    write_file(folder + "/manifest.json", m.dump(2));
    // The hash covers the same two-space text that was written to manifest.json; a different
    // indentation would give a different hash. The pack is registered as "basic/3", while its
    // folder and the selected key use "basic-3".
    ASSERT_TRUE(register_installed_pack("basic/3", sha256_hex(m.dump(2))));
    std::lock_guard guard(state->selected_lock);
    state->selected_model_key = "basic-3";
    state->requested_backend = default_backend_config({"cpu", 0});
  }
  CommandResult chat(AiChatOptions o = {}) {
    return ai_chat({AiChatMessage{Json{{"role", "user"}, {"content", "Hi"}}}}, {}, o, *state);
  }
};

TEST_F(Chat, SendsTheBodyWithTheBearerKeyAndReadsTheAnswer) {
  install("");
  auto r = chat();
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["content"], "Hello from the stand-in");
  EXPECT_EQ((*r)["promptTokens"], 12);
  Json sent;
  // The file may hold other requests as well, so the loop picks out the chat request, the last one
  // if there are several. Without a match the value stays null and the check below stops the test.
  for (const auto& rec : records_of(records)) {
    if (rec.value("request", "") == "POST /v1/chat/completions") sent = rec;
  }
  ASSERT_FALSE(sent.is_null());
  EXPECT_TRUE(sent["authorised"]);
  EXPECT_EQ(sent["body"]["messages"], (Json::array({{{"content", "Hi"}, {"role", "user"}}})));
  // The count of running requests must return to zero after a success, just as after a cancel.
  EXPECT_EQ(state->in_flight.load(), 0u);
}

std::string base64_of(const std::uint8_t* data, std::size_t size) {
  // Every 3 bytes, or part of them, become 4 characters, and EVP_EncodeBlock also writes a closing
  // zero byte. For 4 bytes that is 2 * 4 + 1 = 9; the resize below then keeps the 8 characters it
  // reports.
  std::string out((size + 2) / 3 * 4 + 1, '\0');
  out.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size))));
  return out;
}

// Expects valid base64 that is not empty. EVP_DecodeBlock counts padding as decoded bytes, so the
// equals signs among the last two characters are subtracted: "AA==" reports 3 bytes, of which 1 is
// real.
std::vector<std::uint8_t> bytes_of_base64(const std::string& text) {
  std::vector<std::uint8_t> out(text.size() / 4 * 3);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  out.resize(static_cast<std::size_t>(n) - std::count(text.end() - 2, text.end(), '='));
  return out;
}

TEST_F(Chat, WebpPicturesGoAsPngAndOthersAsTheyAre) {
  install("");
  // A 2 x 2 picture with four distinct pixels, as WebP (lossless) and as PNG.
  const std::uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 128};
  std::uint8_t* webp = nullptr;
  // The 8 is the length of a row in bytes, 2 pixels of 4 bytes. Lossless encoding lets the test
  // compare the pixels exactly after the conversion, including the half-transparent one.
  const std::size_t webp_size = WebPEncodeLosslessRGBA(pixels, 2, 2, 8, &webp);
  ASSERT_GT(webp_size, 0u);
  // The copy is taken before the encoder's buffer is released on the next line.
  const std::string webp_base64 = base64_of(webp, webp_size);
  WebPFree(webp);
  const std::string png_base64 = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";
  const Json message = {{"role", "user"},
                        {"content", "What is this?"},
                        {"images", {{{"mimeType", "image/webp"}, {"dataBase64", webp_base64}},
                                    {{"mimeType", "image/png"}, {"dataBase64", png_base64}},
                                    {{"mimeType", "image/jpeg"}, {"dataBase64", "/9j/4AAQ"}}}}};
  auto r = ai_chat({AiChatMessage{message}}, {}, {}, *state);
  ASSERT_TRUE(r) << r.error();
  Json sent;
  for (const auto& rec : records_of(records)) {
    if (rec.value("request", "") == "POST /v1/chat/completions") sent = rec;
  }
  const Json& parts = sent["body"]["messages"][0]["content"];
  // One text part and three pictures, in the order they were given, so the pictures are at
  // positions 1 to 3.
  ASSERT_EQ(parts.size(), 4u);
  const std::string webp_url = parts[1]["image_url"]["url"];
  const std::string prefix = "data:image/png;base64,";
  // Searching backwards from position 0 can only match at the very start, so this tests the
  // prefix.
  ASSERT_EQ(webp_url.rfind(prefix, 0), 0u) << webp_url.substr(0, 40);
  // The PNG holds the same pixels.
  const auto png = bytes_of_base64(webp_url.substr(prefix.size()));
  // libpng's simplified interface needs the version set before reading begins. The format must be
  // chosen before the buffer is sized, because the size depends on it: 2 * 2 pixels of 4 bytes
  // make 16.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> decoded(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr));
  EXPECT_EQ(image.width, 2u);
  EXPECT_EQ(image.height, 2u);
  EXPECT_EQ(decoded, std::vector<std::uint8_t>(pixels, pixels + 16));
  // PNG and JPEG data must arrive character for character, without being decoded and encoded
  // again.
  EXPECT_EQ(parts[2]["image_url"]["url"], "data:image/png;base64," + png_base64);
  EXPECT_EQ(parts[3]["image_url"]["url"], "data:image/jpeg;base64,/9j/4AAQ");
  // A WebP type over bytes that are no WebP picture is refused.
  const Json bad = {{"role", "user"}, {"content", "x"}, {"images", {{{"mimeType", "image/webp"}, {"dataBase64", png_base64}}}}};
  EXPECT_EQ(ai_chat({AiChatMessage{bad}}, {}, {}, *state).error(), "AI_IMAGE_INVALID");
}

TEST_F(Chat, RefusedPayloadsSendNothing) {
  install("");
  struct Case {
    AiChatOptions options;
    std::string code;
  };
  // Each case sets one option. The tool choice is refused because chat() passes no tools, and a
  // reasoning budget given without a token limit is reported under the code for the limit.
  std::vector<Case> cases(5);
  cases[0].options.tool_choice = "required";
  cases[0].code = "AI_TOOL_CHOICE_INVALID";
  cases[1].options.max_tokens = 0;
  cases[1].code = "AI_MAX_TOKENS_INVALID";
  cases[2].options.reasoning_budget_tokens = 100;
  cases[2].code = "AI_MAX_TOKENS_INVALID";
  cases[3].options.diagnostic_phase = "tool-replanning";
  cases[3].code = "AI_DIAGNOSTIC_PHASE_INVALID";
  cases[4].options.temperature = 3;
  cases[4].code = "AI_TEMPERATURE_INVALID";
  for (const auto& c : cases) EXPECT_EQ(chat(c.options).error(), c.code);
  // The message has no content, so it fails while the arguments are read. Only the start of the
  // error is compared, because it is a descriptive text and not a fixed code.
  EXPECT_EQ(ai_chat({AiChatMessage{Json{{"role", "user"}}}}, {}, {}, *state).error().rfind("invalid args `messages`", 0), 0u);
  EXPECT_TRUE(records_of(records).empty());  // no server was even started
}

// A 400 whose text speaks of the context size gets a code of its own, while the 413 is named by
// its status number.
TEST_F(Chat, ServerErrorsMapToCodes) {
  install("--reply-status 400 --reply-body 'prompt exceeds the available context size'");
  EXPECT_EQ(chat().error(), "AI_CONTEXT_LIMIT");
  // The running engine belongs to the old state and still has the first reply options, so it is
  // stopped before the state is replaced. The second install then writes a new script, which a new
  // engine has to start from.
  stop_all_engines_on_exit(*state);
  state = new_ai_state();
  SetUp();
  install("--reply-status 413 --reply-body 'x'");
  EXPECT_EQ(chat().error(), "AI_HTTP_413");
}

TEST_F(Chat, ProgressReportsThePromptReadAndTheTokensWrittenOfTheRequestUnderWay) {
  EXPECT_EQ(*ai_get_generation_progress(*state), (Json{{"active", false}}));
  // Seconds of answer ahead, so that a busy machine's late polls still see it under way.
  install("--answer-delay-ms 6000");
  // Empty until the request thread stores its result, and read only after the join, so the two
  // threads do not touch it at the same time.
  std::optional<CommandResult> result;
  std::thread request([&] { result = chat(); });
  // The stand-in reads its 3,200-token prompt in 320 ms, then writes a token every 50 ms.
  Json seen;
  // Keeps the last progress seen for the checks below. An idle report has no token count, so the
  // default of 0 keeps the wait going until the first token is written. If that never happens, the
  // checks fail and print what was seen.
  wait_until([&] {
    seen = *ai_get_generation_progress(*state);
    return seen.value("completionTokens", 0) > 0;
  });
  // These are EXPECTs because an ASSERT would leave the test before the join, and destroying a
  // thread that was not joined ends the whole process.
  EXPECT_EQ(seen.value("active", false), true) << seen.dump();
  EXPECT_EQ(seen.value("promptTokens", 0), 3200) << seen.dump();
  // Writing starts only after the whole prompt was read, so with a first token seen, both prompt
  // figures must be 3200.
  EXPECT_EQ(seen.value("promptTokensProcessed", 0), 3200) << seen.dump();
  EXPECT_GT(seen.value("completionTokens", 0), 0) << seen.dump();
  request.join();
  ASSERT_TRUE(*result) << result->error();
  EXPECT_EQ(*ai_get_generation_progress(*state), (Json{{"active", false}}));
}

TEST_F(Chat, CancelStopsAPendingRequestQuicklyAndTheNextOneWorks) {
  // The answer would come a minute later: a cancel that waited for it is
  // far past the bound below, however busy the machine.
  install("--answer-delay-ms 60000");
  std::optional<CommandResult> result;
  std::thread request([&] { result = chat(); });
  ASSERT_TRUE(wait_until([&] {
    for (const auto& rec : records_of(records)) {
      if (rec.value("request", "") == "POST /v1/chat/completions") return true;
    }
    return false;
  }));
  // The time runs until the request thread has ended, so it covers the return of the blocked call
  // and not just that of the cancel command.
  const auto cancelled_at = std::chrono::steady_clock::now();
  ASSERT_TRUE(ai_cancel_generation(*state));
  request.join();
  const auto took = std::chrono::steady_clock::now() - cancelled_at;
  EXPECT_LT(took, std::chrono::seconds(20));
  EXPECT_EQ(result->error(), "AI_GENERATION_CANCELLED");
  {
    // The lock guards the engine pointer. A cancel also gives up the engine that was working on
    // the answer, so none may be left here.
    std::lock_guard guard(state->engine_lock);
    EXPECT_FALSE(state->engine);
  }
  EXPECT_EQ(state->in_flight.load(), 0u);
}

}  // namespace
}  // namespace nestkeep::local_ai

namespace nestkeep::local_ai {
namespace {

TEST_F(Chat, PromptCountIsCachedPerEngineAndRequest) {
  install("--tokens 3");
  // Must be on before the counts are made, since the test later looks for the cache entry in the
  // log.
  ASSERT_TRUE(ai_set_diagnostic_logging_enabled(true, *state));
  const std::vector<AiChatMessage> messages = {AiChatMessage{Json{{"role", "user"}, {"content", "Hi"}}}};
  auto first = ai_count_prompt_tokens(messages, {}, std::nullopt, std::nullopt, std::nullopt, *state);
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(*first, 3);
  auto second = ai_count_prompt_tokens(messages, {}, std::nullopt, std::nullopt, std::nullopt, *state);
  EXPECT_EQ(*second, 3);
  int tokenize_requests = 0;
  // Each comparison adds 1 or 0. Two equal counts must have led to a single tokenize request,
  // which shows that the second was answered from the cache.
  for (const auto& rec : records_of(records)) tokenize_requests += rec.value("request", "") == "POST /tokenize";
  EXPECT_EQ(tokenize_requests, 1);
  // A changed option asks again.
  ASSERT_TRUE(ai_count_prompt_tokens(messages, {}, std::nullopt, std::nullopt, true, *state));
  const std::string log = read_file(data.root() + "/logs/local-ai.log");
  EXPECT_NE(log.find("event=prompt-count phase=cache prompt_tokens=3"), std::string::npos);
  // A prompt with a picture is refused instead of being counted by its text alone, which would
  // give too low a number.
  EXPECT_EQ(ai_count_prompt_tokens({AiChatMessage{Json{{"role", "user"}, {"content", "x"},
                                                       {"images", {{{"mimeType", "image/png"}, {"dataBase64", "AA"}}}}}}},
                                   {}, std::nullopt, std::nullopt, std::nullopt, *state).error(),
            "AI_PROMPT_COUNT_UNAVAILABLE");
  // The options are checked here as for a chat, so "required" without tools fails although the
  // same messages were counted before.
  EXPECT_EQ(ai_count_prompt_tokens(messages, {}, std::string("required"), std::nullopt, std::nullopt, *state).error(),
            "AI_TOOL_CHOICE_INVALID");
}

// The returned error alone is not enough: the log must show the tokenize step as failed and
// contain neither a success nor a completed count, or it would contradict what the caller was
// told.
TEST_F(Chat, PromptCountWithoutTokensFailsAndIsNeverLoggedAsSucceeded) {
  install("--tokens -1");
  ASSERT_TRUE(ai_set_diagnostic_logging_enabled(true, *state));
  EXPECT_EQ(ai_count_prompt_tokens({AiChatMessage{Json{{"role", "user"}, {"content", "Hi"}}}}, {}, std::nullopt,
                                   std::nullopt, std::nullopt, *state).error(),
            "AI_PROMPT_COUNT_UNAVAILABLE");
  const std::string log = read_file(data.root() + "/logs/local-ai.log");
  EXPECT_NE(log.find("event=prompt-count phase=tokenize outcome=failed"), std::string::npos);
  EXPECT_EQ(log.find("event=prompt-count phase=tokenize outcome=succeeded"), std::string::npos);
  EXPECT_EQ(log.find("phase=complete"), std::string::npos);
}

}  // namespace
}  // namespace nestkeep::local_ai
