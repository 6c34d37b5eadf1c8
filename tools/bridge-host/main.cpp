// Test host: the application's dispatcher, state objects and embedded assets
// behind a loopback HTTP server, so that browser tests drive the real
// commands. Not part of the installed program.
//
// Prints {"url":"http://127.0.0.1:PORT/","token":"..."} on stdout, then serves
//   GET  /...                     the UI (index.html carries the page-side bridge)
//   POST /__nestkeep/invoke       {"cmd":NAME,"args":{...}} with Authorization: Bearer <token>
//   GET  /__nestkeep/events?token=...   server-sent events {"event":NAME,"payload":...}
// Requests without the token, or with a Host or Origin other than its own, get 403;
// a call's token is checked as soon as its head has arrived, before its body is read.
// Exits when standard input closes or on SIGTERM.
//
// Test seam: NESTKEEP_TEST_REQUEST_DEADLINE_MS=<ms> gives each request's head and
// body that long instead of 10 s and 60 s.
#include <signal.h>
#include <sodium.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <future>
#include <iostream>
#include <mutex>
#include <thread>

#include "config/asset_protocol.h"
#include "http_server.h"
#include "config/generated_context.h"
#include "local_ai/ai_state.h"
#include "platform/secure_random.h"
#include "shell/app_state.h"
#include "shell/bridge_call.h"
#include "shell/dispatcher.h"
#include "bridge/fast_json.h"
#include "shell/page_shim.h"
#include "shell/single_instance.h"
#include "update/installer_launcher.h"

namespace {

using nestkeep::Json;
namespace shell = nestkeep::shell;
namespace bridge = nestkeep::bridge;
namespace config = nestkeep::config;

std::atomic<int> g_exit_code{-1};

class BridgeApp final : public bridge::AppHandle {
 public:
  // The exit sequence: the answer of the call that asked for it goes out
  // first, then the process ends whatever connections are still open.
  void request_exit(int code) override {
    int expected = -1;
    if (!g_exit_code.compare_exchange_strong(expected, code)) return;
    std::thread([this, code] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (on_exit) on_exit();
      std::fflush(nullptr);
      std::_Exit(code);
    }).detach();
  }
  std::function<void()> on_exit;
  void emit_event(const std::string& name, const Json& payload) override {
    Json e = Json::object();
    e["event"] = name;
    e["payload"] = payload;
    {
      std::lock_guard lock(mutex);
      events.push_back(e.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    cv.notify_all();
  }
  void present_main_window() override {}

  std::mutex mutex;
  std::condition_variable cv;
  std::deque<std::string> events;  // kept until a page's event stream takes them
};

bool constant_time_equal(std::string_view a, const std::string& b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

namespace host = nestkeep::bridge_host;

host::HttpLimits limits_from_environment() {
  host::HttpLimits limits;
  const char* text = std::getenv("NESTKEEP_TEST_REQUEST_DEADLINE_MS");
  if (text == nullptr) return limits;
  unsigned ms = 0;
  const std::string_view s(text);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), ms);
  if (ec != std::errc() || end != s.data() + s.size() || ms == 0) return limits;
  limits.head_deadline = limits.body_deadline = std::chrono::milliseconds(ms);
  return limits;
}

host::HttpResponse answer(int status, std::string body, std::string type = "text/plain") {
  host::HttpResponse response;
  response.status = status;
  response.body = std::move(body);
  response.content_type = std::move(type);
  return response;
}

// A call's body {"cmd":NAME,"args":{...}} through the dispatcher (the
// framing of shell/bridge_call.h, which the desktop window shares).
host::HttpResponse invoke_call(shell::Dispatcher& dispatcher, std::string& text) {
  auto call = shell::read_call_body(text);
  std::string().swap(text);
  if (!call) return answer(400, shell::error_answer(call.error()), "application/json");
  const std::string name = call->name;
  auto promise = std::make_shared<std::promise<shell::CommandReply>>();
  auto future = promise->get_future();
  std::string out;
  if (!shell::dispatch_call(dispatcher, std::move(*call),
                            [promise](shell::CommandReply r) { promise->set_value(std::move(r)); })) {
    out = shell::error_answer(shell::command_not_found_text(name));
  } else {
    out = shell::answer_text(future.get());
  }
  return answer(200, std::move(out), "application/json");
}

// The server-sent events: each queued event once, a comment every half
// second while there is none.
host::HttpResponse event_stream(BridgeApp& app) {
  host::HttpResponse res = answer(200, "", "text/event-stream");
  res.headers = {{"Cache-Control", "no-store"}};
  res.stream = [&app](const std::function<bool(std::string_view)>& write) {
    for (;;) {
      std::unique_lock lock(app.mutex);
      if (app.events.empty()) {
        app.cv.wait_for(lock, std::chrono::milliseconds(500));
        if (app.events.empty()) {
          lock.unlock();
          if (!write(": keep-alive\n\n")) return;
          continue;
        }
      }
      std::string event = std::move(app.events.front());
      app.events.pop_front();
      lock.unlock();
      if (!write("data: " + event + "\n\n")) {
        std::lock_guard relock(app.mutex);
        app.events.push_front(std::move(event));  // not delivered: keep it for the next stream
        return;
      }
    }
  };
  return res;
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  // Every thread inherits the blocked set; one thread waits for the signals.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  shell::AppState state;
  state.command_line.assign(argv, argv + argc);
  config::GeneratedContext ctx = config::generated_context(config::embedded_asset_table());
  BridgeApp app;
  // The exit step, then a verified update installer waiting for it, if any.
  app.on_exit = [&state] {
    nestkeep::local_ai::stop_all_engines_on_exit(*state.ai);
    nestkeep::update::run_pending_handoff();
  };
  shell::Dispatcher dispatcher(shell::command_context(state, app));
  const auto drawn = nestkeep::platform::secure_random_hex(32);
  if (!drawn) {
    std::cerr << "bridge host: no random source for the token: " << drawn.error().message << std::endl;
    return 101;
  }
  const std::string token = *drawn;

  auto bound = host::HttpServer::bind(limits_from_environment());
  if (!bound) {
    std::cerr << "bridge host: unable to bind a loopback port" << std::endl;
    return 101;
  }
  host::HttpServer& server = *bound;
  const std::string host_header = "127.0.0.1:" + std::to_string(server.port());
  const std::string origin = "http://" + host_header;
  const std::string shim = "<script>" + shell::http_page_shim(token) + "</script>";

  auto same_site = [&](const host::HttpRequest& req) {
    if (req.header("host") != std::string_view(host_header)) return false;
    if (auto o = req.header("origin"); o && *o != origin) return false;
    return true;
  };

  host::HttpHandlers handlers;
  // Everything a request's head decides: the site, the method, and a call's
  // token, before a byte of the body is read.
  handlers.check_head = [&](const host::HttpRequest& req) -> std::optional<host::HttpResponse> {
    if (!same_site(req)) return answer(403, "forbidden");
    if (req.path == "/__nestkeep/invoke") {
      if (req.method != "POST") return answer(405, "method not allowed");
      if (!shell::bearer_matches(req.header("authorization"), token)) return answer(403, "forbidden");
      if (!req.header("content-length")) return answer(411, "length required");
      return std::nullopt;
    }
    if (req.method != "GET") return answer(405, "method not allowed");
    if (req.header("content-length").value_or("0") != "0") return answer(400, "unexpected body");
    if (req.path == "/__nestkeep/events") {
      auto given = req.query_parameter("token");
      if (!given || !constant_time_equal(*given, token)) return answer(403, "forbidden");
    }
    return std::nullopt;
  };

  handlers.handle = [&](host::HttpRequest& req) -> host::HttpResponse {
    if (req.path == "/__nestkeep/invoke") return invoke_call(dispatcher, req.body);
    if (req.path == "/__nestkeep/events") return event_stream(app);
    std::string url = origin + req.target;
    auto asset = config::serve_asset(ctx.assets, url, origin);
    if (!asset) return answer(404, asset.error());
    host::HttpResponse res = answer(200, std::string(asset->body.begin(), asset->body.end()), asset->content_type);
    res.headers = {{"Access-Control-Allow-Origin", origin}, {"Cache-Control", "no-store"}};
    if (asset->key == "/index.html") {
      // The page-side bridge must exist before the page's modules run.
      auto head = res.body.find("<head>");
      if (head != std::string::npos) res.body.insert(head + 6, shim);
      else res.body = shim + res.body;
    }
    return res;
  };

  std::thread stdin_watch([&] {
    char buf[256];
    while (read(STDIN_FILENO, buf, sizeof buf) > 0) {
    }
    app.request_exit(0);
  });
  stdin_watch.detach();
  std::thread signal_watch([&] {
    int sig = 0;
    sigwait(&set, &sig);
    app.request_exit(0);
  });
  signal_watch.detach();

  // The hand-off listener only runs here when a test names its port, so a
  // bridge host never takes the application's own port.
  if (std::getenv("NESTKEEP_TEST_SINGLE_INSTANCE_PORT") != nullptr) shell::start_single_instance_listener(app);
  std::cout << Json{{"url", origin + "/"}, {"token", token}}.dump() << std::endl;
  server.serve(std::move(handlers));
}
