// 10,000 `initialize` requests from 50 concurrent keep-alive clients against
// the MCP endpoint, and the same load against cpp-httplib's own hello-world
// server in the same run. Prints the throughputs, their ratio (goal: the
// endpoint at least half of the baseline), lost requests (goal: none) and the
// resident memory before, halfway and after (goal: flat).
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "mcp/mcp_server.h"
#include "bridge/app_handle.h"

namespace {

// Both are set from the command line before main starts a thread and only read after that, so the
// client threads can use them without a lock.
int kClients = 50;
int kRequests = 10'000;

// Stands in for the application's window, which configure_mcp wants a handle to; with no page
// here, each callback is dropped.
class NoPage : public nestkeep::bridge::AppHandle {
 public:
  void request_exit(int) override {}
  void emit_event(const std::string&, const nestkeep::Json&) override {}
  void present_main_window() override {}
};

// Takes the number after the six characters of "VmRSS:"; stol skips the blanks before it and stops
// at the unit. Gives -1 when there is no such line. Clients and both servers share this process,
// so the figure covers them all.
long rss_kib() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

struct Run {
  double seconds = 0;
  int ok = 0;
  long rss_half = 0;
};

// Sends `kRequests` POSTs spread over `kClients` threads, each with one
// keep-alive client (which reconnects when the server closes).
Run load(int port, const std::string& path, const httplib::Headers& headers, const std::string& body,
         const std::string& expected_fragment) {
  std::atomic<int> ok = 0;
  std::atomic<int> sent = 0;
  std::atomic<long> rss_half = 0;
  const auto began = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < kClients; ++c) {
    threads.emplace_back([&] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_read_timeout(10, 0);
      for (;;) {
        // Each thread draws the next request number until they run out, so fast clients send more
        // than slow ones. Every thread also draws one number past the end: with 50 clients and
        // 10,000 requests the counter stops at 10,050, so it is no count of what was sent.
        const int n = sent.fetch_add(1);
        if (n >= kRequests) return;
        // Exactly one thread draws the middle number, 5,000 by default, so the sample is taken
        // once and under load.
        if (n == kRequests / 2) rss_half = rss_kib();
        auto res = client.Post(path, headers, body, "application/json");
        // A transport error leaves the result empty, hence the test before the status. The loop
        // does not send a failed request again; its number is spent and it counts as lost.
        if (res && res->status == 200 && res->body.find(expected_fragment) != std::string::npos) ++ok;
      }
    });
  }
  for (auto& t : threads) t.join();
  Run r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  r.ok = ok.load();
  r.rss_half = rss_half.load();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  // Both numbers must be given; a single argument is ignored.
  if (argc > 2) {
    kClients = std::atoi(argv[1]);
    kRequests = std::atoi(argv[2]);
  }
  namespace fs = std::filesystem;
  char pattern[] = "nk-mcp-bench-XXXXXX";
  const fs::path data = fs::temp_directory_path() / pattern;
  std::string folder = data.string();
  // mkdtemp replaces the X's in the string itself, so from here on only `folder` names the real
  // directory, while `data` still holds the pattern.
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  ::setenv("LOCALAPPDATA", folder.c_str(), 1);

  // Baseline: cpp-httplib's hello world.
  httplib::Server hello;
  // One worker per client, so that keep-alive clients never queue behind each other.
  hello.set_tcp_nodelay(true);
  hello.new_task_queue = [] { return new httplib::ThreadPool(kClients + 14); };
  hello.Post("/mcp", [](const httplib::Request&, httplib::Response& res) { res.set_content("Hello World!", "text/plain"); });
  // Binding before the thread starts makes the port known here, whichever one the system picked.
  const int hello_port = hello.bind_to_any_port("127.0.0.1");
  std::thread hello_thread([&] { hello.listen_after_bind(); });
  while (!hello.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  NoPage page;
  auto state = nestkeep::mcp::new_mcp_server_state();
  auto status = nestkeep::mcp::configure_mcp(
      page, nestkeep::mcp::McpConfig{true, "automatic", 0, "disabled", 7}, *state);
  if (!status || !(*status)["running"].get<bool>()) {
    std::fprintf(stderr, "the endpoint did not start\n");
    return 1;
  }
  const int port = (*status)["port"].get<int>();
  std::string token;
  std::ifstream(folder + "/Programs/Nestkeep/mcp-access-token") >> token;
  const std::string initialize =
      R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2026-07-28","capabilities":{},"clientInfo":{"name":"bench","version":"1"}}})";

  // Warm-up of both, then the measured runs.
  (void)load(hello_port, "/mcp", {}, initialize, "Hello");
  const long rss_before = rss_kib();
  const Run base = load(hello_port, "/mcp", {}, initialize, "Hello");
  const Run mcp = load(port, "/mcp", {{"Authorization", "Bearer " + token}}, initialize, "\"protocolVersion\":\"2026-07-28\"");
  // Gives the endpoint up to 100 x 10 ms = 1 s to let go of its connections before memory is read.
  for (int i = 0; i < 100 && state->open_connections.load() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const long rss_after = rss_kib();

  // Rates count every request attempted, lost ones too, so read them beside the lost count.
  const double base_rate = kRequests / base.seconds;
  const double mcp_rate = kRequests / mcp.seconds;
  std::printf("baseline cpp-httplib hello world: %d/%d ok, %.0f requests/s\n", base.ok, kRequests, base_rate);
  std::printf("MCP endpoint initialize:          %d/%d ok, %.0f requests/s\n", mcp.ok, kRequests, mcp_rate);
  std::printf("ratio endpoint/baseline: %.2f (goal >= 0.50)\n", mcp_rate / base_rate);
  std::printf("lost requests: %d (goal 0)\n", kRequests - mcp.ok);
  std::printf("RSS KiB: before %ld, halfway %ld, after %ld (goal: flat)\n", rss_before, mcp.rss_half, rss_after);

  (void)nestkeep::mcp::configure_mcp(page, nestkeep::mcp::McpConfig{false, "automatic", 0, "disabled", 7}, *state);
  // Stopping makes the listening call return; the join would otherwise wait forever.
  hello.stop();
  hello_thread.join();
  fs::remove_all(folder);
  // Only lost requests fail the run; the ratio and memory goals are just printed.
  return mcp.ok == kRequests ? 0 : 1;
}
