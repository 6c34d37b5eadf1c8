#pragma once
// A forward proxy for HTTPS clients in tests: every CONNECT is answered with
// one fixed reply and the connection is then held open with nothing
// forwarded, as a proxy that stalls after "200 Connection established" (or
// refuses with 404 or 429) does. While a ProxyEnvironment lives, libcurl's
// clients send through it (https_proxy set, no_proxy cleared).
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/loopback_listener.h"

namespace nestkeep::testing {

class ConnectProxy {
 public:
  explicit ConnectProxy(std::string reply) : reply_(std::move(reply)) {
    auto listener = platform::bind_loopback_listener(0, 16);
    if (!listener) throw std::runtime_error("the proxy stand-in could not listen");
    listener_ = std::move(*listener);
    port_ = platform::local_port(listener_.get()).value();
    thread_ = std::thread([this] { serve(); });
  }
  ~ConnectProxy() {
    stop_ = true;
    thread_.join();
  }
  ConnectProxy(const ConnectProxy&) = delete;
  ConnectProxy& operator=(const ConnectProxy&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The request heads received ("CONNECT host:port HTTP/1.1" ...).
  std::vector<std::string> heads() {
    std::lock_guard lock(mutex_);
    return heads_;
  }

 private:
  void serve() {
    std::vector<platform::UniqueFd> held;
    while (!stop_) {
      bool accepted = false;
      auto connection = platform::accept_within(listener_.get(), std::chrono::milliseconds(20), accepted);
      if (!connection || !accepted) continue;
      std::string head;
      char piece[1024];
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      while (head.find("\r\n\r\n") == std::string::npos) {
        const auto r = platform::read_some(connection->get(), piece, sizeof piece, deadline);
        if (r.end != platform::SomeEnd::data) break;
        head.append(piece, r.count);
      }
      {
        std::lock_guard lock(mutex_);
        heads_.push_back(head);
      }
      (void)platform::write_all(connection->get(), reply_, std::chrono::steady_clock::now() + std::chrono::seconds(2));
      held.push_back(std::move(*connection));  // nothing is forwarded, nothing closed
    }
  }

  std::string reply_;
  platform::UniqueFd listener_;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> heads_;
  std::thread thread_;
};

class ProxyEnvironment {
 public:
  explicit ProxyEnvironment(const std::string& proxy_url) {
    for (const char* name : kNames) {
      const char* v = getenv(name);
      saved_.emplace_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
    setenv("https_proxy", proxy_url.c_str(), 1);
    setenv("HTTPS_PROXY", proxy_url.c_str(), 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
  }
  ~ProxyEnvironment() {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
      else unsetenv(kNames[i]);
    }
  }
  ProxyEnvironment(const ProxyEnvironment&) = delete;
  ProxyEnvironment& operator=(const ProxyEnvironment&) = delete;

 private:
  static constexpr const char* kNames[] = {"https_proxy", "HTTPS_PROXY", "no_proxy", "NO_PROXY"};
  std::vector<std::optional<std::string>> saved_;
};

// The proxy answers of the tests: a tunnel that then stalls, and two refusals
// whose statuses a client must not take for the service's.
inline const char* const kProxyReplies[] = {
    "HTTP/1.1 200 Connection established\r\n\r\n",
    "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n",
    "HTTP/1.1 429 Too Many Requests\r\nContent-Length: 0\r\n\r\n",
};

}  // namespace nestkeep::testing
