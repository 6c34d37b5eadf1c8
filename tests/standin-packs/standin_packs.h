#pragma once
// A stand-in for the maker's pack service on 127.0.0.1 over HTTPS, with a
// test certificate authority made by the openssl tool at test time. It serves
// the catalog at /api/local-ai/models and any file put under a path, and
// records every request it receives. Answers can be scripted per path.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace nestkeep::standin {

// A CA and a server certificate for 127.0.0.1 and localhost, written to
// `folder` (ca.pem, server.pem, server.key) by the openssl command.
struct TestCertificates {
  std::string ca_file;
  std::string cert_file;
  std::string key_file;
};
TestCertificates make_test_certificates(const std::string& folder);

struct RecordedRequest {
  std::string method;
  std::string target;  // path and query
  std::map<std::string, std::string> headers;  // lower-case names
};

// One scripted answer.
struct Answer {
  int status = 200;
  std::map<std::string, std::string> headers;
  std::string body;
  // Serve the body from this file instead (streamed).
  std::string file;
  // Send without Content-Length (chunked).
  bool chunked = false;
  // Pause before each 64 KiB piece of the body.
  std::chrono::milliseconds piece_delay{0};
};

class PackStandin {
 public:
  explicit PackStandin(const TestCertificates& certs);
  ~PackStandin();
  PackStandin(const PackStandin&) = delete;
  PackStandin& operator=(const PackStandin&) = delete;

  // "https://127.0.0.1:<port>"
  std::string origin() const;
  void set(const std::string& path, Answer answer);
  // The catalog answer: every GET of /api/local-ai/models is answered by it.
  void set_catalog(std::function<Answer(const RecordedRequest&)> handler);
  std::vector<RecordedRequest> requests() const;
  std::size_t count_requests(const std::string& path_prefix) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace nestkeep::standin
