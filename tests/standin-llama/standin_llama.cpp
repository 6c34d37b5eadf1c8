// A stand-in for the llama.cpp inference server (llama-server), for tests.
// It answers `--list-devices`, GET /health and POST /v1/chat/completions with
// the bearer check, prints the log lines the engine classifies, follows a
// scripted scenario, and records its command line and requests.
//
// nk_standin_llama [stand-in options] -- [server arguments as the engine passes them]
//   --record FILE        append JSON lines: the command line first, then each request
//   --devices LIST       device tokens for --list-devices, comma-separated (e.g. Vulkan0,CUDA0)
//   --list-exit N        exit code of --list-devices (default 0)
//   --list-hang          --list-devices never ends
//   --scenario S         ok (default) | crash | hang | slow:<ms> | oom-above:<layers> | load-fail
//   --oom-delay-ms N     pause between the out-of-memory lines and the exit (default 400)
//   --fail-delay-ms N    pause between the load-fail line and the exit (default 400)
//   --log-device NAME    the device named in "using device" (default: the --device argument)
//   --answer TEXT        the assistant's answer (default "Hello from the stand-in")
//   --chunk-delay-ms N   pause between streamed chunks (default 0)
//   --answer-delay-ms N  pause before a chat answer (default 0)
//   --die-on-chat-ms N   a chat request closes every connection, then the
//                        process lives N ms more and exits (a crash mid-request)
//   --tokens N           tokens of every /tokenize answer (default 7; negative: a malformed answer)
//   --reply-status N, --reply-body TEXT   answer chat requests with this status and body
//   --token-ratio N      /apply-template renders the messages as JSON; /tokenize counts characters / N
//   --script FILE        answer chat requests from a script, one entry per request in order (chat_script.h)
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "chat_script.h"

using Json = nlohmann::ordered_json;

namespace {

std::mutex record_lock;
std::string record_file;

void record(const Json& line) {
  if (record_file.empty()) return;
  std::lock_guard guard(record_lock);
  std::ofstream(record_file, std::ios::app) << line.dump() << "\n";
}

std::string arg_value(const std::vector<std::string>& args, const std::string& name, const std::string& fallback) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == name) return args[i + 1];
  }
  return fallback;
}

bool has_arg(const std::vector<std::string>& args, const std::string& name) {
  for (const auto& a : args) {
    if (a == name) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> own, server;
  bool after = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (!after && a == "--") {
      after = true;
      continue;
    }
    (after ? server : own).push_back(a);
  }
  record_file = arg_value(own, "--record", "");
  const std::string scenario = arg_value(own, "--scenario", "ok");
  const char* env_key = std::getenv("LLAMA_API_KEY");
  const std::string key = env_key ? env_key : "";
  record(Json{{"argv", server}, {"apiKeyFromEnv", !key.empty()}, {"pid", getpid()}, {"pgid", getpgrp()}});

  if (has_arg(server, "--list-devices")) {
    std::cout << "Available devices:\n";
    std::stringstream devices(arg_value(own, "--devices", ""));
    for (std::string d; std::getline(devices, d, ',');) {
      if (!d.empty()) std::cout << "  " << d << ": Stand-in GPU (8192 MiB, 8000 MiB free)\n";
    }
    std::cout.flush();
    if (has_arg(own, "--list-hang")) {
      for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return std::atoi(arg_value(own, "--list-exit", "0").c_str());
  }

  const int layers = std::atoi(arg_value(server, "--n-gpu-layers", "0").c_str());
  const std::string device = arg_value(own, "--log-device", arg_value(server, "--device", "none"));
  std::cerr << "build: stand-in\n";
  if (scenario == "crash") {
    std::cerr << "error: stand-in crashed on purpose\n";
    return 1;
  }
  if (scenario == "load-fail") {
    std::cerr << "llama_model_load: error loading model: invalid magic characters\n";
    std::cerr.flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(arg_value(own, "--fail-delay-ms", "400").c_str())));
    return 1;
  }
  if (scenario.starts_with("oom-above:") && layers > std::atoi(scenario.substr(10).c_str())) {
    std::cerr << "ggml_vulkan: Device memory allocation of size 1234 failed.\n";
    std::cerr << "ggml_vulkan: vk::Device::allocateMemory: ErrorOutOfDeviceMemory\n";
    std::cerr.flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(arg_value(own, "--oom-delay-ms", "400").c_str())));
    return 1;
  }
  if (layers > 0 && device != "none") std::cerr << "llama_model_load_from_file_impl: using device " << device << " - Stand-in GPU\n";
  if (layers > 0) std::cerr << "load_tensors: offloaded " << std::min(layers, 33) << "/33 layers to GPU\n";
  std::cerr.flush();

  int ready_after_ms = 0;
  if (scenario.starts_with("slow:")) ready_after_ms = std::atoi(scenario.substr(5).c_str());
  const auto started = std::chrono::steady_clock::now();
  const std::string answer = arg_value(own, "--answer", "Hello from the stand-in");
  const int chunk_delay = std::atoi(arg_value(own, "--chunk-delay-ms", "0").c_str());
  const int answer_delay = std::atoi(arg_value(own, "--answer-delay-ms", "0").c_str());
  const int reply_status = std::atoi(arg_value(own, "--reply-status", "200").c_str());
  const std::string reply_body = arg_value(own, "--reply-body", "");
  const std::string script_file = arg_value(own, "--script", "");
  standin_llama::ChatScript script(script_file);
  const int die_on_chat_ms = std::atoi(arg_value(own, "--die-on-chat-ms", "-1").c_str());

  httplib::Server http;
  const auto authorised = [&](const httplib::Request& req) {
    return !key.empty() && req.get_header_value("Authorization") == "Bearer " + key;
  };
  http.Get("/health", [&](const httplib::Request& req, httplib::Response& res) {
    record(Json{{"request", "GET /health"}, {"authorised", authorised(req)}});
    const bool ready = scenario != "hang" &&
                       std::chrono::steady_clock::now() - started >= std::chrono::milliseconds(ready_after_ms);
    res.status = ready ? 200 : 503;
    res.set_content(ready ? R"({"status":"ok"})" : R"({"error":{"message":"Loading model"}})", "application/json");
  });
  // The slot list: while a chat request is in flight it reads a 3,200-token prompt
  // at 10 tokens a millisecond, then writes a token every 50 ms.
  std::atomic<long long> chat_started_ms{-1};
  const auto now_ms = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  http.Get("/slots", [&](const httplib::Request& req, httplib::Response& res) {
    if (!authorised(req)) {
      res.status = 401;
      return;
    }
    const long long since = chat_started_ms.load();
    Json slot = {{"id", 0}, {"n_ctx", 32768}, {"is_processing", since >= 0}};
    if (since >= 0) {
      const long long elapsed = now_ms() - since;
      slot["n_prompt_tokens"] = 3200;
      slot["n_prompt_tokens_processed"] = std::min<long long>(3200, elapsed * 10);
      slot["next_token"] = Json::array({Json{{"n_decoded", std::max<long long>(0, (elapsed - 320) / 50)}}});
    }
    res.set_content(Json::array({slot}).dump(), "application/json");
  });
  http.Post("/v1/chat/completions", [&](const httplib::Request& req, httplib::Response& res) {
    chat_started_ms = now_ms();
    struct Idle {
      std::atomic<long long>& started;
      ~Idle() { started = -1; }
    } idle{chat_started_ms};
    Json body = Json::parse(req.body, nullptr, false);
    record(Json{{"request", "POST /v1/chat/completions"}, {"authorised", authorised(req)}, {"body", body}});
    if (!authorised(req)) {
      res.status = 401;
      res.set_content(R"({"error":{"code":401,"message":"Invalid API Key","type":"authentication_error"}})",
                      "application/json");
      return;
    }
    if (die_on_chat_ms >= 0) {
      // The client sees its connection go before the process has ended.
      for (int fd = 3; fd < 1024; ++fd) ::close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(die_on_chat_ms));
      std::_Exit(1);
    }
    const Json usage = {{"prompt_tokens", 12}, {"completion_tokens", 5}, {"total_tokens", 17}};
    if (answer_delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(answer_delay));
    if (!script_file.empty()) {
      const auto reply = script.next(req.body);
      if (reply.delay_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delay_ms));
      if (reply.hang) {
        // Never answers: the client's cancellation (which stops this server) ends it.
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
      }
      res.status = reply.status;
      res.set_content(reply.body, "application/json");
      return;
    }
    if (!reply_body.empty()) {
      res.status = reply_status;
      res.set_content(reply_body, "application/json");
      return;
    }
    if (body.is_object() && body.value("stream", false)) {
      res.set_chunked_content_provider("text/event-stream", [answer, chunk_delay, usage](std::size_t, httplib::DataSink& sink) {
        for (char c : answer) {
          if (chunk_delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(chunk_delay));
          Json chunk = {{"choices", {{{"index", 0}, {"delta", {{"content", std::string(1, c)}}}, {"finish_reason", nullptr}}}}};
          const std::string line = "data: " + chunk.dump() + "\n\n";
          if (!sink.write(line.data(), line.size())) return false;
        }
        Json last = {{"choices", {{{"index", 0}, {"delta", Json::object()}, {"finish_reason", "stop"}}}}, {"usage", usage}};
        const std::string tail = "data: " + last.dump() + "\n\ndata: [DONE]\n\n";
        sink.write(tail.data(), tail.size());
        sink.done();
        return true;
      });
      return;
    }
    Json out = {{"choices", {{{"index", 0}, {"message", {{"role", "assistant"}, {"content", answer}}}, {"finish_reason", "stop"}}}},
                {"usage", usage}};
    res.set_content(out.dump(), "application/json");
  });
  const int tokens = std::atoi(arg_value(own, "--tokens", "7").c_str());
  const int token_ratio = std::atoi(arg_value(own, "--token-ratio", "0").c_str());
  http.Post("/apply-template", [&](const httplib::Request& req, httplib::Response& res) {
    record(Json{{"request", "POST /apply-template"}, {"authorised", authorised(req)}, {"body", Json::parse(req.body, nullptr, false)}});
    if (!authorised(req)) {
      res.status = 401;
      return;
    }
    if (token_ratio > 0) {
      Json body = Json::parse(req.body, nullptr, false);
      const Json messages = body.is_object() && body.contains("messages") ? body["messages"] : Json::array();
      res.set_content(Json{{"prompt", messages.dump()}}.dump(), "application/json");
      return;
    }
    res.set_content(Json{{"prompt", "<rendered prompt>"}}.dump(), "application/json");
  });
  http.Post("/tokenize", [&](const httplib::Request& req, httplib::Response& res) {
    record(Json{{"request", "POST /tokenize"}, {"authorised", authorised(req)}, {"body", Json::parse(req.body, nullptr, false)}});
    if (!authorised(req)) {
      res.status = 401;
      return;
    }
    Json list = Json::array();
    int count = tokens;
    if (token_ratio > 0) {
      Json body = Json::parse(req.body, nullptr, false);
      const std::string content = body.is_object() ? body.value("content", std::string()) : std::string();
      count = static_cast<int>((content.size() + token_ratio - 1) / token_ratio);
    }
    for (int i = 0; i < count; ++i) list.push_back(i + 1);
    res.set_content(Json{{"tokens", tokens < 0 ? Json("none") : list}}.dump(), "application/json");
  });
  const int port = std::atoi(arg_value(server, "--port", "0").c_str());
  if (!http.listen(arg_value(server, "--host", "127.0.0.1").c_str(), port)) {
    std::cerr << "error: cannot listen\n";
    return 2;
  }
  return 0;
}
