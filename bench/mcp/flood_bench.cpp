// The MCP endpoint under a flood of connections that carry no token: 2,000
// idle connections and 300 slow heads (one header line every 2 s, never the
// end of the head), each reopened as soon as the endpoint closes it, while 50
// legitimate pings are sent one after the other. The same 50 pings without
// the flood, in the same run, are the baseline. The pings under the flood
// start 4 s into it and are 150 ms apart, so they meet its first read
// time-outs (at 5 s) and the reconnections after them. Prints the p99 latency of
// both (goal: within 1 s under the flood), the process's threads and its
// resident memory before, during and after the flood (goal: bounded).
//
// The flood runs in child processes of at most 700 connections each, so that
// only the endpoint's own descriptors count against this process's limit:
// run it under `prlimit --nofile=1024` (the soft limit, which the start
// raises to the hard one as the application's does) or `--nofile=1024:1024`
// (the hard limit too) to see the endpoint at a common desktop default.
//
// build/nk_bench_mcp_flood [idle slow pings]
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

int kIdle = 2'000;
int kSlow = 300;
int kPings = 50;

class NoPage : public nestkeep::bridge::AppHandle {
 public:
  void request_exit(int) override {}
  void emit_event(const std::string&, const nestkeep::Json&) override {}
  void present_main_window() override {}
};

long status_field(const char* name) {
  std::ifstream in("/proc/self/status");
  const std::string prefix = std::string(name) + ":";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
  }
  return -1;
}

sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// The connections of the flood, driven from one thread without blocking.
class Flood {
 public:
  Flood(int port, int idle, int slow) : port_(port) {
    for (int i = 0; i < idle + slow; ++i) conns_.push_back(Conn{-1, i >= idle, false, {}});
    for (auto& c : conns_) open(c);
    thread_ = std::thread([this] { drive(); });
  }
  ~Flood() {
    stop_ = true;
    thread_.join();
    for (auto& c : conns_) ::close(c.fd);
  }
  long reopened() const { return reopened_.load(); }
  // Connections the endpoint has accepted into its queue (connected sockets).
  long connected() const { return connected_.load(); }

 private:
  struct Conn {
    int fd;
    bool slow;
    bool connected;
    Clock::time_point next_line;
  };

  void open(Conn& c) {
    c.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in a = loopback(port_);
    (void)::connect(c.fd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    c.connected = false;
    c.next_line = Clock::now();
  }

  void send_line(Conn& c, const char* text) {
    (void)::send(c.fd, text, std::char_traits<char>::length(text), MSG_NOSIGNAL);
  }

  void drive() {
    std::vector<pollfd> fds(conns_.size());
    char scrap[4096];
    while (!stop_) {
      for (std::size_t i = 0; i < conns_.size(); ++i) {
        fds[i] = pollfd{conns_[i].fd, static_cast<short>(conns_[i].connected ? POLLIN : POLLOUT), 0};
      }
      (void)::poll(fds.data(), fds.size(), 50);
      const auto now = Clock::now();
      long connected = 0;
      for (std::size_t i = 0; i < conns_.size(); ++i) {
        Conn& c = conns_[i];
        const short ev = fds[i].revents;
        if (!c.connected && (ev & POLLOUT) && !(ev & (POLLERR | POLLHUP))) {
          c.connected = true;
          if (c.slow) send_line(c, "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\n");
          c.next_line = now + 2s;
        } else if (ev & (POLLIN | POLLERR | POLLHUP)) {
          // Answered (400) or closed by the endpoint: come back at once.
          while (::recv(c.fd, scrap, sizeof scrap, 0) > 0) {
          }
          ::close(c.fd);
          open(c);
          ++reopened_;
          continue;
        }
        if (c.connected && c.slow && now >= c.next_line) {
          send_line(c, "X-Slow: 1\r\n");
          c.next_line = now + 2s;
        }
        connected += c.connected ? 1 : 0;
      }
      connected_ = connected;
    }
  }

  int port_;
  std::vector<Conn> conns_;
  std::atomic<bool> stop_{false};
  std::atomic<long> reopened_{0};
  std::atomic<long> connected_{0};
  std::thread thread_;
};

// The flood's child processes: each waits for the endpoint's port on a pipe,
// drives its share of the connections until the pipe closes, then reports
// how many it had reopened.
constexpr int kPerChild = 700;

struct FloodChildren {
  std::vector<pid_t> pids;
  std::vector<int> to_child;    // write the port, close to stop
  std::vector<int> from_child;  // the child's reopened count at its end

  void start(int port) {
    for (int fd : to_child) (void)::write(fd, &port, sizeof port);
  }
  long stop() {
    for (int fd : to_child) ::close(fd);
    long reopened = 0;
    for (std::size_t i = 0; i < pids.size(); ++i) {
      long n = 0;
      if (::read(from_child[i], &n, sizeof n) == sizeof n) reopened += n;
      ::close(from_child[i]);
      ::waitpid(pids[i], nullptr, 0);
    }
    return reopened;
  }
};

void raise_soft_descriptor_limit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  (void)::setrlimit(RLIMIT_NOFILE, &limit);
}

// Forked before the process starts any thread.
FloodChildren fork_flood(int idle, int slow) {
  FloodChildren children;
  const int total = idle + slow;
  const int count = std::max(1, (total + kPerChild - 1) / kPerChild);
  for (int i = 0; i < count; ++i) {
    const int my_idle = idle / count + (i < idle % count ? 1 : 0);
    const int my_slow = slow / count + (i < slow % count ? 1 : 0);
    int down[2], up[2];
    if (::pipe(down) != 0 || ::pipe(up) != 0) std::exit(1);
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int fd : children.to_child) ::close(fd);
      ::close(down[1]);
      ::close(up[0]);
      raise_soft_descriptor_limit();
      int port = 0;
      if (::read(down[0], &port, sizeof port) != sizeof port) ::_exit(0);
      long reopened = 0;
      {
        Flood flood(port, my_idle, my_slow);
        char byte;
        while (::read(down[0], &byte, 1) > 0) {
        }
        reopened = flood.reopened();
      }
      (void)::write(up[1], &reopened, sizeof reopened);
      ::_exit(0);
    }
    ::close(down[0]);
    ::close(up[1]);
    children.pids.push_back(pid);
    children.to_child.push_back(down[1]);
    children.from_child.push_back(up[0]);
  }
  return children;
}

// One ping on a connection of its own; the milliseconds until the whole
// answer arrived, or -1 when it failed or took longer than 60 s.
double ping(int port, const std::string& token) {
  const auto began = Clock::now();
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  timeval tv{60, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  const sockaddr_in a = loopback(port);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
    std::fprintf(stderr, "ping failed to connect: %s\n", std::strerror(errno));
    ::close(fd);
    return -1;
  }
  const std::string body = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
  const std::string request = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                              "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                              "\r\n\r\n" + body;
  (void)::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  char piece[4096];
  int error = 0;
  for (;;) {
    const ssize_t n = ::recv(fd, piece, sizeof piece, 0);
    if (n < 0) error = errno;
    if (n <= 0) break;
    answer.append(piece, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (answer.find(R"("result":{})") == std::string::npos) {
    std::fprintf(stderr, "ping failed after %.0f ms: %s\n", std::chrono::duration<double, std::milli>(Clock::now() - began).count(),
                 answer.empty() ? (error ? std::strerror(error) : "closed without an answer") : answer.substr(0, 40).c_str());
    return -1;
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
}

struct Latencies {
  double p50 = 0, p99 = 0, max = 0;
  int failed = 0;
};

// `gap` between two pings, so that a run under the flood spans the endpoint's
// 5 s read time-outs and the reopening that follows them.
Latencies pings(int port, const std::string& token, std::chrono::milliseconds gap) {
  std::vector<double> ms;
  Latencies l;
  for (int i = 0; i < kPings; ++i) {
    if (i > 0) std::this_thread::sleep_for(gap);
    const double t = ping(port, token);
    if (t < 0) ++l.failed;
    else ms.push_back(t);
  }
  if (ms.empty()) return l;
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * (ms.size() - 1) + 0.5))]; };
  l.p50 = at(0.50);
  l.p99 = at(0.99);
  l.max = ms.back();
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3) {
    kIdle = std::atoi(argv[1]);
    kSlow = std::atoi(argv[2]);
    kPings = std::atoi(argv[3]);
  }
  namespace fs = std::filesystem;
  rlimit given{};
  ::getrlimit(RLIMIT_NOFILE, &given);
  raise_soft_descriptor_limit();  // as the application's start does
  rlimit in_force{};
  ::getrlimit(RLIMIT_NOFILE, &in_force);
  ::signal(SIGPIPE, SIG_IGN);
  FloodChildren children = fork_flood(kIdle, kSlow);
  char pattern[] = "nk-mcp-flood-XXXXXX";
  std::string folder = (fs::temp_directory_path() / pattern).string();
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  ::setenv("LOCALAPPDATA", folder.c_str(), 1);

  NoPage page;
  auto state = nestkeep::mcp::new_mcp_server_state();
  auto status =
      nestkeep::mcp::configure_mcp(page, nestkeep::mcp::McpConfig{true, "automatic", 0, "disabled", 7}, *state);
  if (!status || !(*status)["running"].get<bool>()) {
    std::fprintf(stderr, "the endpoint did not start\n");
    return 1;
  }
  const int port = (*status)["port"].get<int>();
  std::string token;
  std::ifstream(folder + "/Programs/Nestkeep/mcp-access-token") >> token;

  const Latencies quiet = pings(port, token, 0ms);
  const long threads_before = status_field("Threads");
  const long rss_before = status_field("VmRSS");

  Latencies flooded;
  long threads_during = 0, rss_during = 0, reopened = 0;
  {
    children.start(port);
    std::this_thread::sleep_for(4s);  // the flood in place, the slow heads on their third line
    flooded = pings(port, token, 150ms);
    threads_during = status_field("Threads");
    rss_during = status_field("VmRSS");
    reopened = children.stop();
  }
  std::this_thread::sleep_for(1s);
  const long threads_after = status_field("Threads");
  const long rss_after = status_field("VmRSS");
  const long rss_peak = status_field("VmHWM");

  std::printf("descriptor limit: %llu soft / %llu hard given, %llu in force after the start's raise\n",
              static_cast<unsigned long long>(given.rlim_cur), static_cast<unsigned long long>(given.rlim_max),
              static_cast<unsigned long long>(in_force.rlim_cur));
  std::printf("flood: %d idle connections and %d slow heads from %zu processes (%ld reopened)\n", kIdle, kSlow,
              children.pids.size(), reopened);
  std::printf("baseline, %d pings without the flood: p50 %.1f ms, p99 %.1f ms, max %.1f ms, %d failed\n", kPings,
              quiet.p50, quiet.p99, quiet.max, quiet.failed);
  std::printf("%d pings under the flood:            p50 %.1f ms, p99 %.1f ms, max %.1f ms, %d failed\n", kPings,
              flooded.p50, flooded.p99, flooded.max, flooded.failed);
  std::printf("p99 under the flood: %.1f ms (goal: within 1000 ms) %s; %.1fx the baseline\n", flooded.p99,
              flooded.failed == 0 && flooded.p99 <= 1000 ? "MET" : "MISSED", quiet.p99 > 0 ? flooded.p99 / quiet.p99 : 0.0);
  std::printf("threads of the process: before %ld, during %ld, after %ld (the benchmark's own: 1 during)\n",
              threads_before, threads_during, threads_after);
  std::printf("RSS KiB: before %ld, during %ld, after %ld, peak %ld\n", rss_before, rss_during, rss_after, rss_peak);

  (void)nestkeep::mcp::configure_mcp(page, nestkeep::mcp::McpConfig{false, "automatic", 0, "disabled", 7}, *state);
  fs::remove_all(folder);
  return flooded.failed == 0 && flooded.p99 <= 1000 ? 0 : 1;
}
