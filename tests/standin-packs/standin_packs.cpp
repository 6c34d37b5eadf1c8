/*
 * Runs an HTTPS server on a background thread and answers GET requests from a table of scripted
 * answers or a catalog handler. Each request is recorded and its answer copied under one lock,
 * which the test-facing methods share; the body is then sent in pieces without the lock. The
 * certificate files must exist before the server is constructed.
 */
#include "standin_packs.h"

#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace nestkeep::standin {

TestCertificates make_test_certificates(const std::string& folder) {
  TestCertificates c{folder + "/ca.pem", folder + "/server.pem", folder + "/server.key"};
  const std::string ext = folder + "/server.ext";
  {
    std::ofstream out(ext);
    out << "basicConstraints=CA:FALSE\nsubjectAltName=IP:127.0.0.1,DNS:localhost\n"
           "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n";
  }
  const std::string q = "'";
  // The steps are chained with &&, so a missing folder or a failed openssl call stops the rest and
  // reaches the throw below. The CA comes first because the last step signs the server's request
  // with its key.
  const std::string cmd =
      "cd " + q + folder + q +
      " && openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj '/CN=Nestkeep Test CA'"
      " >/dev/null 2>&1"
      " && openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj '/CN=127.0.0.1' >/dev/null 2>&1"
      " && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2"
      " -extfile server.ext >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) throw std::runtime_error("openssl could not make the test certificates");
  return c;
}

struct PackStandin::Impl {
  httplib::SSLServer server;
  std::thread thread;
  int port = 0;
  mutable std::mutex lock;
  std::map<std::string, Answer> answers;
  std::function<Answer(const RecordedRequest&)> catalog;
  std::vector<RecordedRequest> requests;

  Impl(const TestCertificates& c) : server(c.cert_file.c_str(), c.key_file.c_str()) {}

  void answer(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest rec;
    rec.method = req.method;
    rec.target = req.target;
    // Lower-casing lets tests look a header up by one spelling. If a header is repeated, the last
    // one visited is kept.
    for (const auto& [k, v] : req.headers) {
      std::string name = k;
      for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      rec.headers[name] = v;
    }
    Answer a;
    {
      // The catalog handler runs while this lock is held, so it must not call back into set(),
      // requests() or the other locking methods; the mutex is not recursive. Recording and
      // choosing under one lock also means a request is already listed by the time its answer goes
      // out.
      std::lock_guard guard(lock);
      requests.push_back(rec);
      // Matching uses the path without its query, and a catalog handler takes precedence over an
      // answer set for the same path.
      if (req.path == "/api/local-ai/models" && catalog) {
        a = catalog(rec);
      } else if (auto it = answers.find(req.path); it != answers.end()) {
        a = it->second;
      } else {
        a.status = 404;
        a.body = "{\"error\":{\"code\":\"not_found\"}}";
      }
    }
    res.status = a.status;
    for (const auto& [k, v] : a.headers) res.set_header(k, v);
    // The providers below run after this method has returned, so they share ownership of the body
    // and file instead of referring to locals.
    auto source = std::make_shared<std::string>(a.body);
    std::shared_ptr<std::ifstream> file;
    std::uint64_t length = source->size();
    if (!a.file.empty()) {
      file = std::make_shared<std::ifstream>(a.file, std::ios::binary);
      file->seekg(0, std::ios::end);
      length = static_cast<std::uint64_t>(file->tellg());
      file->seekg(0);
    }
    const auto delay = a.piece_delay;
    // Sends at most one piece per call, starting at offset. A body of 150000 bytes goes out as
    // 65536, 65536 and 18928 bytes; a call at offset 150000 only marks the end.
    auto provide = [source, file, length, delay](std::size_t offset, httplib::DataSink& sink) {
      constexpr std::size_t kPiece = 64 * 1024;
      if (offset >= length) {
        sink.done();
        return true;
      }
      if (delay.count() > 0) std::this_thread::sleep_for(delay);
      const std::size_t n = std::min<std::uint64_t>(kPiece, length - offset);
      if (file) {
        static thread_local std::vector<char> buffer(kPiece);
        file->seekg(static_cast<std::streamoff>(offset));
        file->read(buffer.data(), static_cast<std::streamsize>(n));
        return sink.write(buffer.data(), n);
      }
      return sink.write(source->data() + offset, n);
    };
    const std::string type = "application/octet-stream";
    // A 304 or an empty in-memory body gets just its status and headers, with no content provider.
    if (a.status == 304 || (length == 0 && a.file.empty())) {
      return;
    }
    if (a.chunked) {
      // Chunked sending keeps its own count of bytes handed out, shared between calls. Reaching
      // the length calls done(), which is what ends a body sent without a declared length.
      auto sent = std::make_shared<std::size_t>(0);
      res.set_chunked_content_provider(type, [provide, sent, length](std::size_t, httplib::DataSink& sink) {
        if (*sent >= length) {
          sink.done();
          return true;
        }
        const std::size_t n = std::min<std::uint64_t>(64 * 1024, length - *sent);
        const std::size_t at = *sent;
        *sent += n;
        return provide(at, sink);
      });
    } else {
      res.set_content_provider(length, type, [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        return provide(offset, sink);
      });
    }
  }
};

PackStandin::PackStandin(const TestCertificates& certs) : impl_(std::make_unique<Impl>(certs)) {
  impl_->server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { impl_->answer(req, res); });
  // Binding before the thread starts means the port is known, and origin() usable, once the
  // constructor returns.
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  if (impl_->port <= 0) throw std::runtime_error("the stand-in could not listen");
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  // stop() before the loop runs would be lost.
  while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PackStandin::~PackStandin() {
  // Stopping makes the listening call return so that the join can finish; the thread uses impl_,
  // which must outlive it.
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

std::string PackStandin::origin() const { return "https://127.0.0.1:" + std::to_string(impl_->port); }

void PackStandin::set(const std::string& path, Answer answer) {
  std::lock_guard guard(impl_->lock);
  // Replaces any earlier answer for the path. A response already under way keeps the copy it took.
  impl_->answers[path] = std::move(answer);
}

void PackStandin::set_catalog(std::function<Answer(const RecordedRequest&)> handler) {
  std::lock_guard guard(impl_->lock);
  impl_->catalog = std::move(handler);
}

std::vector<RecordedRequest> PackStandin::requests() const {
  std::lock_guard guard(impl_->lock);
  // Returns a copy, so the caller can read it while the server goes on recording.
  return impl_->requests;
}

std::size_t PackStandin::count_requests(const std::string& prefix) const {
  std::lock_guard guard(impl_->lock);
  std::size_t n = 0;
  // The prefix is compared with the target, query included, so it can also select by the start of
  // a query; an empty prefix counts every request.
  for (const auto& r : impl_->requests) n += r.target.starts_with(prefix) ? 1 : 0;
  return n;
}

}  // namespace nestkeep::standin
