/*
 * Lets tests work with real files and a real loopback port. DataFolder points LOCALAPPDATA at a
 * fresh temporary directory, and its path helpers name places below it. post() builds the text of
 * a request, send_raw() delivers it and splits the answer, and PageStandIn collects emitted events
 * and can react to them through a hook. The environment variable belongs to the whole process, so
 * the DataFolder constructed last is the one in effect.
 */
#pragma once
// A data folder per test, an application handle that records (and can answer)
// forwarded requests, and a raw HTTP client for the endpoint.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "mcp/mcp_commands.h"
#include "mcp/mcp_config.h"
#include "mcp/mcp_server.h"
#include "platform/loopback_listener.h"
#include "bridge/app_handle.h"

namespace nestkeep::mcp::testing_support {

class DataFolder {
 public:
  DataFolder() {
    std::random_device rd;
    for (;;) {
      path_ = std::filesystem::temp_directory_path() / ("nk-mcp-" + std::to_string(rd()) + std::to_string(rd()));
      // create_directory() returns false when the directory already exists, so a name in use leads
      // to another draw. Other errors throw.
      if (std::filesystem::create_directory(path_)) break;
    }
    ::setenv("LOCALAPPDATA", path_.c_str(), 1);
  }
  ~DataFolder() {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  std::filesystem::path app_dir() const { return path_ / "Programs" / "Nestkeep"; }
  std::filesystem::path token_file() const { return app_dir() / "mcp-access-token"; }
  std::filesystem::path log_dir() const { return app_dir() / "mcp-logs"; }

 private:
  std::filesystem::path path_;
};

inline std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void write_text(const std::filesystem::path& p, const std::string& text) {
  // An output stream doesn't create missing folders, so they are made first. The temporary stream
  // on the next line closes at the end of its statement, so the text is written out before the
  // function returns.
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Records every event; `on_request` (when set) runs on the emitting thread.
class PageStandIn : public bridge::AppHandle {
 public:
  void request_exit(int) override {}
  void present_main_window() override {}
  void emit_event(const std::string& name, const Json& payload) override {
    std::function<void(const Json&)> handler;
    {
      std::lock_guard lock(mutex);
      events.emplace_back(name, payload);
      // The hook is copied under the lock and called after its release. It may therefore call
      // recorded() or emit again, which would deadlock if the mutex were still held.
      handler = on_request;
    }
    if (handler) handler(payload);
  }
  std::vector<std::pair<std::string, Json>> recorded() {
    // Returns a copy made under the lock, so the caller can walk it while other threads still
    // emit.
    std::lock_guard lock(mutex);
    return events;
  }
  std::mutex mutex;
  std::vector<std::pair<std::string, Json>> events;
  std::function<void(const Json&)> on_request;
};

struct RawAnswer {
  int status = 0;
  std::string head;
  std::string body;
};

// Sends `bytes` as they are and reads the whole answer.
inline RawAnswer send_raw(std::uint16_t port, const std::string& bytes, bool close_sending = false) {
  auto fd = platform::connect_to_loopback(port, std::chrono::seconds(2));
  RawAnswer answer;
  // Status 0 stands for no usable answer: no connection, or no blank line after the head.
  if (!fd) return answer;
  // One deadline covers writing and reading together.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  (void)platform::write_all(fd->get(), bytes, deadline);
  if (close_sending) platform::shut_down_sending(fd->get());
  auto read = platform::read_to_end(fd->get(), deadline, 4 << 20);
  const auto split = read.bytes.find("\r\n\r\n");
  if (split == std::string::npos) return answer;
  // Adding 2 keeps the line break of the last header, so each line in `head` ends the same way.
  answer.head = read.bytes.substr(0, split + 2);
  answer.body = read.bytes.substr(split + 4);
  // In `HTTP/1.1 200 OK` the status starts at index 9 and has three digits.
  if (answer.head.size() > 12) answer.status = std::stoi(answer.head.substr(9, 3));
  return answer;
}

// A POST to /mcp with the given headers (each "Name: value") and body.
inline std::string post(const std::string& body, const std::vector<std::string>& headers,
                        const std::string& path = "/mcp", const std::string& method = "POST") {
  std::string out = method + " " + path + " HTTP/1.1\r\n";
  for (const auto& h : headers) out += h + "\r\n";
  // Content-Length is computed from the body and comes after the caller's headers, so a caller
  // that passes its own sends two.
  out += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  return out;
}

// The parameters are not in McpConfig's order: logging comes before mode here, and the return
// statement puts them in place.
inline McpConfig config(bool enabled, std::string logging = "disabled", std::string mode = "automatic",
                        std::uint16_t port = 0, std::uint8_t days = 7) {
  return McpConfig{enabled, std::move(mode), port, std::move(logging), days};
}

}  // namespace nestkeep::mcp::testing_support
