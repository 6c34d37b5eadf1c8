// Test host: the application's dispatcher, state objects and embedded assets
// behind a loopback HTTP server, so that browser tests drive the real
// commands. Not part of the installed program.
//
// Prints {"url":"http://127.0.0.1:PORT/","token":"..."} on stdout, then serves
//   GET  /...                     the UI (index.html carries the page-side bridge)
//   POST /__nestkeep/invoke       {"cmd":NAME,"args":{...}} with Authorization: Bearer <token>
//   GET  /__nestkeep/events?token=...   server-sent events {"event":NAME,"payload":...}
// Requests without the token, or with a Host or Origin other than its own, get 403.
// Exits when standard input closes or on SIGTERM.
#include <httplib.h>
#include <signal.h>
#include <sodium.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <iostream>
#include <mutex>
#include <thread>

#include "config/asset_protocol.h"
#include "config/generated_context.h"
#include "local_ai/ai_state.h"
#include "platform/secure_random.h"
#include "shell/app_state.h"
#include "shell/dispatcher.h"
#include "bridge/fast_json.h"
#include "shell/page_shim.h"
#include "shell/single_instance.h"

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

bool constant_time_equal(const std::string& a, const std::string& b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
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
  app.on_exit = [&state] { nestkeep::local_ai::stop_all_engines_on_exit(*state.ai); };
  shell::Dispatcher dispatcher(shell::command_context(state, app));
  const std::string token = nestkeep::platform::secure_random_hex(32);

  httplib::Server server;
  server.set_tcp_nodelay(true);
  int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    std::cerr << "bridge host: unable to bind a loopback port" << std::endl;
    return 101;
  }
  const std::string host_header = "127.0.0.1:" + std::to_string(port);
  const std::string origin = "http://" + host_header;
  const std::string shim = "<script>" + shell::http_page_shim(token) + "</script>";

  auto same_site = [&](const httplib::Request& req) {
    if (req.get_header_value("Host") != host_header) return false;
    if (req.has_header("Origin") && req.get_header_value("Origin") != origin) return false;
    return true;
  };
  auto forbidden = [](httplib::Response& res) {
    res.status = 403;
    res.set_content("forbidden", "text/plain");
  };

  server.Post("/__nestkeep/invoke", [&](const httplib::Request& req, httplib::Response& res) {
    if (!same_site(req) || !constant_time_equal(req.get_header_value("Authorization"), "Bearer " + token)) {
      return forbidden(res);
    }
    Json body = bridge::parse_json_payload(req.body);
    if (!body.is_object() || !body.contains("cmd") || !body["cmd"].is_string()) {
      res.status = 400;
      res.set_content(R"({"ok":false,"error":"Malformed bridge call"})", "application/json");
      return;
    }
    std::string name = body["cmd"].get<std::string>();
    auto promise = std::make_shared<std::promise<shell::CommandReply>>();
    auto future = promise->get_future();
    shell::CommandCall call{name, std::string(), [promise](shell::CommandReply r) { promise->set_value(std::move(r)); }};
    // The arguments go to the dispatcher as parsed, without a second text round.
    call.payload_value = body.contains("args") ? std::move(body["args"]) : Json::object();
    std::string out;
    if (!dispatcher.invoke(std::move(call))) {
      out = R"({"ok":false,"error":)" + Json(shell::command_not_found_text(name)).dump() + "}";
    } else {
      shell::CommandReply reply = future.get();
      out = reply.ok ? R"({"ok":true,"result":)" + reply.json + "}" : R"({"ok":false,"error":)" + reply.json + "}";
    }
    res.set_content(std::move(out), "application/json");
  });

  server.Get("/__nestkeep/events", [&](const httplib::Request& req, httplib::Response& res) {
    if (!same_site(req) || !req.has_param("token") || !constant_time_equal(req.get_param_value("token"), token)) {
      return forbidden(res);
    }
    res.set_header("Cache-Control", "no-store");
    res.set_chunked_content_provider("text/event-stream", [&](std::size_t, httplib::DataSink& sink) {
      std::unique_lock lock(app.mutex);
      if (app.events.empty()) {
        app.cv.wait_for(lock, std::chrono::milliseconds(500));
        if (app.events.empty()) {
          lock.unlock();
          static const std::string keepalive = ": keep-alive\n\n";
          return sink.write(keepalive.data(), keepalive.size());
        }
      }
      std::string event = std::move(app.events.front());
      app.events.pop_front();
      lock.unlock();
      std::string frame = "data: " + event + "\n\n";
      if (!sink.write(frame.data(), frame.size())) {
        std::lock_guard relock(app.mutex);
        app.events.push_front(std::move(event));  // not delivered: keep it for the next stream
        return false;
      }
      return true;
    });
  });

  server.Get(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
    if (!same_site(req)) return forbidden(res);
    std::string url = origin + req.target;
    auto answer = config::serve_asset(ctx.assets, url, origin);
    if (!answer) {
      res.status = 404;
      res.set_content(answer.error(), "text/plain");
      return;
    }
    res.set_header("Access-Control-Allow-Origin", origin);
    res.set_header("Cache-Control", "no-store");
    std::string body(answer->body.begin(), answer->body.end());
    if (answer->key == "/index.html") {
      // The page-side bridge must exist before the page's modules run.
      auto head = body.find("<head>");
      if (head != std::string::npos) body.insert(head + 6, shim);
      else body = shim + body;
    }
    res.set_content(std::move(body), answer->content_type);
  });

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
  server.listen_after_bind();  // returns only if the server fails
  int code = g_exit_code.load();
  app.on_exit();
  std::fflush(nullptr);
  std::_Exit(code < 0 ? 0 : code);
}
