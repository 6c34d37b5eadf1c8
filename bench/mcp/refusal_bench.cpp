// The MCP endpoint under a stream of requests without a token (each refused
// with 401) while legitimate pings are timed, once per logging mode: with
// "metadata" logging refusals write nothing, with "detailed" logging each
// one has connection records, so the difference between the two is what
// logging refusals costs the legitimate client. The refusals come from a
// child process (8 threads, paced to the asked rate, each request on a
// connection of its own); the pings, one every 20 ms, start 2 s into it.
// Prints, per mode, the refusals answered per second, the pings' p50, p99
// and max (goal: p99 within 1 s, every ping answered), and how much the log
// grew (goal: bounded by its daily cap however long the stream lasts).
//
// build/nk_bench_mcp_refusals [seconds rate pings]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bridge/app_handle.h"
#include "mcp/mcp_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

int kSeconds = 12;
int kRate = 8'300;
int kPings = 300;
constexpr int kThreads = 8;

class NoPage : public nestkeep::bridge::AppHandle {
 public:
  void request_exit(int) override {}
  void emit_event(const std::string&, const nestkeep::Json&) override {}
  void present_main_window() override {}
};

sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// One request on a connection of its own; the whole answer, empty on failure.
std::string exchange(int port, const std::string& request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  timeval tv{30, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  const sockaddr_in a = loopback(port);
  std::string answer;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 &&
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    char piece[4096];
    for (;;) {
      const ssize_t n = ::recv(fd, piece, sizeof piece, 0);
      if (n <= 0) break;
      answer.append(piece, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return answer;
}

// The child: waits for the port, sends refusals at `rate` a second until its
// pipe closes, then reports how many were answered.
struct RefusalChild {
  pid_t pid = -1;
  int to_child = -1;
  int from_child = -1;
};

RefusalChild fork_refusals(int rate, const std::vector<RefusalChild>& earlier) {
  int down[2], up[2];
  if (::pipe(down) != 0 || ::pipe(up) != 0) std::exit(1);
  const pid_t pid = ::fork();
  if (pid != 0) {
    ::close(down[0]);
    ::close(up[1]);
    return RefusalChild{pid, down[1], up[0]};
  }
  // The earlier children's pipes stay the parent's alone, so that closing
  // one stops its child.
  for (const RefusalChild& other : earlier) {
    ::close(other.to_child);
    ::close(other.from_child);
  }
  ::close(down[1]);
  ::close(up[0]);
  int port = 0;
  if (::read(down[0], &port, sizeof port) != sizeof port) ::_exit(0);
  const std::string request = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                              "Content-Length: 2\r\n\r\n{}";
  std::atomic<bool> stop{false};
  std::atomic<long> answered{0};
  std::vector<std::thread> threads;
  const auto gap = std::chrono::nanoseconds(1'000'000'000LL * kThreads / std::max(1, rate));
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      auto next = Clock::now();
      while (!stop.load()) {
        if (exchange(port, request).find(" 401 ") != std::string::npos) answered.fetch_add(1);
        next += gap;
        const auto now = Clock::now();
        if (next > now) std::this_thread::sleep_until(next);
        else if (now - next > 1s) next = now;  // behind by a second: do not burst to catch up
      }
    });
  }
  char byte;
  while (::read(down[0], &byte, 1) > 0) {
  }
  stop = true;
  for (auto& t : threads) t.join();
  const long n = answered.load();
  (void)::write(up[1], &n, sizeof n);
  ::_exit(0);
}

struct Latencies {
  double p50 = 0, p99 = 0, max = 0;
  int failed = 0;
};

Latencies pings(int port, const std::string& token) {
  const std::string body = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
  const std::string request = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                              "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                              "\r\n\r\n" + body;
  std::vector<double> ms;
  Latencies l;
  for (int i = 0; i < kPings; ++i) {
    std::this_thread::sleep_for(20ms);
    const auto began = Clock::now();
    if (exchange(port, request).find(R"("result":{})") == std::string::npos) {
      ++l.failed;
      continue;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
  }
  if (ms.empty()) return l;
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * (ms.size() - 1) + 0.5))]; };
  l.p50 = at(0.50);
  l.p99 = at(0.99);
  l.max = ms.back();
  return l;
}

std::uintmax_t folder_bytes(const fs::path& folder) {
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) total += entry.file_size(ec);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3) {
    kSeconds = std::atoi(argv[1]);
    kRate = std::atoi(argv[2]);
    kPings = std::atoi(argv[3]);
  }
  ::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> modes = {"metadata", "detailed"};
  std::vector<RefusalChild> children;
  for (std::size_t i = 0; i < modes.size(); ++i) children.push_back(fork_refusals(kRate, children));  // before any thread

  char pattern[] = "nk-mcp-refusals-XXXXXX";
  std::string folder = (fs::temp_directory_path() / pattern).string();
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  ::setenv("LOCALAPPDATA", folder.c_str(), 1);
  const fs::path logs = fs::path(folder) / "Programs" / "Nestkeep" / "mcp-logs";

  NoPage page;
  bool met = true;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    auto state = nestkeep::mcp::new_mcp_server_state();
    auto status =
        nestkeep::mcp::configure_mcp(page, nestkeep::mcp::McpConfig{true, "automatic", 0, modes[i], 7}, *state);
    if (!status || !(*status)["running"].get<bool>()) {
      std::fprintf(stderr, "the endpoint did not start\n");
      return 1;
    }
    const int port = (*status)["port"].get<int>();
    std::string token;
    std::ifstream(fs::path(folder) / "Programs" / "Nestkeep" / "mcp-access-token") >> token;
    const std::uintmax_t log_before = folder_bytes(logs);

    const auto began = Clock::now();
    (void)::write(children[i].to_child, &port, sizeof port);
    std::this_thread::sleep_for(2s);
    const Latencies l = pings(port, token);
    const auto left = std::chrono::seconds(kSeconds) - (Clock::now() - began);
    if (left > 0s) std::this_thread::sleep_for(left);
    ::close(children[i].to_child);
    long answered = 0;
    if (::read(children[i].from_child, &answered, sizeof answered) != sizeof answered) answered = 0;
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    ::waitpid(children[i].pid, nullptr, 0);
    (void)nestkeep::mcp::configure_mcp(page, nestkeep::mcp::McpConfig{false, "automatic", 0, modes[i], 7}, *state);
    const std::uintmax_t grown = folder_bytes(logs) - log_before;

    const bool ok = l.failed == 0 && l.p99 <= 1000;
    met = met && ok;
    std::printf("%-8s logging: %.0f refusals/s answered for %.1f s; %d pings: p50 %.1f ms, p99 %.1f ms, max %.1f ms, "
                "%d failed (goal: p99 within 1000 ms) %s; log grew %.2f MB\n",
                modes[i].c_str(), answered / seconds, seconds, kPings, l.p50, l.p99, l.max, l.failed,
                ok ? "MET" : "MISSED", static_cast<double>(grown) / 1e6);
  }
  fs::remove_all(folder);
  return met ? 0 : 1;
}
