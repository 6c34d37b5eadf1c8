// Installing a large model pack (download from the local HTTPS stand-in, hash,
// move into place) against the baseline of curl downloading the same files and
// sha256sum hashing them. Prints both times and their ratio (goal: at most 1.5).
//
// Usage: nk_bench_pack_install [megabytes=500]
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "../../tests/standin-packs/standin_packs.h"
#include "local_ai/ai_commands.h"
#include "local_ai/ai_state_members.h"
#include "local_ai/pack_files.h"
#include "local_ai/pack_paths.h"

namespace fs = std::filesystem;
using namespace nestkeep;
using Clock = std::chrono::steady_clock;

namespace {

// Replaces the six X characters in place with a unique suffix, so the pattern has to be a writable
// string. The pointer mkdtemp returns points into that local string; the return copies it out
// before the local goes away.
std::string make_temp(const std::string& tag) {
  std::string pattern = (fs::temp_directory_path() / ("nk-bench-" + tag + "-XXXXXX")).string();
  return mkdtemp(pattern.data());
}

// Parent folders come first because an ofstream does not create them. The stream is a temporary,
// so it is flushed and closed at the end of its statement and the file can be read or hashed as
// soon as this returns.
void write_bytes(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file of `size` bytes that does not compress (the transfer is not helped).
void write_noise(const std::string& path, std::uint64_t size) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  // A fixed seed gives the same bytes on every run, so times and hashes from different runs
  // compare like with like.
  std::mt19937_64 rng(42);
  std::vector<std::uint64_t> block(1 << 17);  // 1 MiB
  for (std::uint64_t written = 0; written < size;) {
    // Refilled on each pass: writing one block over and over would give a file that compresses
    // well.
    for (auto& w : block) w = rng();
    // Cuts the last block to what is left. For 500,000,000 bytes, 476 full blocks make 499,122,176
    // and the last pass writes 877,824.
    const std::uint64_t n = std::min<std::uint64_t>(size - written, block.size() * 8);
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(n));
    written += n;
  }
}

// Runs a program found through PATH and waits for it. Returns its exit code, 127 when it could not
// be started, and -1 when a signal ended it, so a caller needs only to compare with 0.
int run(const std::vector<std::string>& argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> args;
    // execvp wants an array of mutable pointers ended by a null one. The pointers refer to the
    // strings in argv, which stay in place until the new program replaces the child's memory.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only if execvp failed. _exit skips exit handlers and stdio flushing, so the child
    // does not write out output buffered by the parent a second time.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t megabytes = argc > 1 ? std::stoull(argv[1]) : 500;
  const std::string work = make_temp("packs");
  const std::string source = work + "/source";
  const auto certs = standin::make_test_certificates(make_temp("ca"));
  // Set before the server and the application's state exist. The curl baseline gets the same CA
  // file through --cacert.
  setenv("NESTKEEP_TEST_CA_FILE", certs.ca_file.c_str(), 1);

  // 1. The pack: a large model file and the small required files.
  std::map<std::string, std::string> small = {
      {"qualification.json", "{}"}, {"measurements.json", "{}"}, {"provenance.json", "{}"},
      {"runtime/llama-server", "#!/bin/sh\n"}, {"models/mmproj-f16.gguf", std::string(4096, 'p')},
      {"templates/chat.jinja", "{{ messages }}"}};
  for (const auto& [path, bytes] : small) write_bytes(source + "/" + path, bytes);
  // Megabytes are decimal here: 500 means 500,000,000 bytes, the same unit as the printed result.
  write_noise(source + "/models/model.gguf", megabytes * 1'000'000);
  Json artifacts = Json::array();
  std::uint64_t total = 0;
  std::vector<std::string> paths;
  // Walking the folder rather than the map above picks up the large model file too, so the
  // manifest describes what is really on disk.
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    // This relative path, such as "models/model.gguf", is used three times: as the artifact's path
    // in the manifest, as the end of its URL and as curl's output path. The three must agree.
    const std::string rel = entry.path().lexically_relative(source).generic_string();
    paths.push_back(rel);
    const std::uint64_t size = entry.file_size();
    artifacts.push_back({{"mediaType", rel.ends_with(".json") ? "application/json" : "application/octet-stream"},
                         {"path", rel},
                         {"sha256", local_ai::sha256_file_hex(entry.path().string()).value()},
                         {"sizeBytes", size}});
    // Sums the artifacts only; the manifest's own bytes are not in the total.
    total += size;
  }
  const Json llm = {{"id", "bench/Model-GGUF"}, {"revision", "r1"}, {"quantization", "Q4_K_M"},
                    {"contextLength", 32768}, {"license", "Apache-2.0"}};
  const Json runtime = {{"id", "llama.cpp"}, {"version", "b6937"}};
  const Json manifest = {{"schemaVersion", "1.0.0"}, {"model", "basic"}, {"version", 1},
                         {"platform", local_ai::kPackPlatform}, {"architecture", local_ai::kPackArchitecture},
                         {"sizes", {{"downloadBytes", total}, {"installedBytes", total},
                                    {"temporaryStorageBytes", total}, {"requiredDiskBytes", total}}},
                         {"runtime", runtime}, {"llm", llm},
                         {"qualificationDocument", {{"path", "qualification.json"}}}, {"artifacts", artifacts}};
  // Serialised once and kept, because the catalogue entry below carries the SHA-256 of these exact
  // bytes. Dumping again with another indent would serve a manifest that no longer matches its
  // hash.
  const std::string manifest_bytes = manifest.dump(2);

  // 2. The stand-in serves the files from disk.
  standin::PackStandin server(certs);
  for (const auto& rel : paths) server.set("/packs/basic/1/" + rel, standin::Answer{.file = source + "/" + rel});
  server.set("/packs/basic/1/manifest.json", standin::Answer{.body = manifest_bytes});
  const std::string manifest_url = server.origin() + "/packs/basic/1/manifest.json";
  // Reuses the runtime and llm values and the total from the manifest, so that catalogue and
  // manifest describe the same pack.
  const Json entry = {
      {"model", "basic"}, {"name", "Bench"}, {"archived", false}, {"version", 1}, {"status", "available"},
      {"artifact", {{"platform", local_ai::kPackPlatform}, {"architecture", local_ai::kPackArchitecture},
                    {"sizes", {{"downloadBytes", total}, {"requiredDiskBytes", total}}},
                    {"runtime", runtime}, {"llm", llm},
                    {"qualification", {{"concurrency", 1}, {"contextLength", 32768}, {"multimodal", true}}},
                    {"manifest", {{"url", manifest_url}, {"sha256", local_ai::sha256_hex(manifest_bytes)},
                                  {"signatureAlgorithm", "ed25519"}, {"keyId", "bench"}}}}}};
  // The handler holds entry by reference and builds the answer when a request arrives, so entry
  // must outlive the last catalogue request.
  server.set_catalog([&](const standin::RecordedRequest&) {
    return standin::Answer{.headers = {{"ETag", "\"" + std::string(64, 'e') + "\""}, {"Cache-Control", "max-age=60"}},
                           .body = Json{{"schemaVersion", "1.0"}, {"data", {entry}}}.dump()};
  });

  // Both start far above any real time, so the first round replaces them. Each keeps its own
  // minimum over two rounds, which damps noise such as cold caches; the two minima may come from
  // different rounds.
  double best_baseline = 1e9;
  double best_install = 1e9;
  for (int round = 0; round < 2; ++round) {
    // 3. Baseline: curl fetches every file, sha256sum hashes them.
    const std::string out = work + "/curl-" + std::to_string(round);
    auto start = Clock::now();
    std::vector<std::string> curl = {"curl", "-sS", "--fail", "--cacert", certs.ca_file, "--create-dirs"};
    std::vector<std::string> hash = {"sha256sum"};
    for (const auto& rel : paths) {
      // One curl process gets all the files as output and URL pairs, so process start-up is paid
      // once and connections can be reused.
      curl.insert(curl.end(), {"-o", out + "/" + rel, server.origin() + "/packs/basic/1/" + rel});
      hash.push_back(out + "/" + rel);
    }
    // Fetched because the application needs the manifest as well, but not added to the list for
    // sha256sum.
    curl.insert(curl.end(), {"-o", out + "/manifest.json", manifest_url});
    if (run(curl) != 0) {
      std::cerr << "curl failed\n";
      return 1;
    }
    // With sh -c the word after the script becomes $0 and the rest become "$@", hence the extra
    // "sh". Without it the first file would be taken as $0 and never hashed.
    std::vector<std::string> sum = {"sh", "-c", "sha256sum \"$@\" >/dev/null", "sh"};
    // Skips element 0, the program name, which the script already contains.
    sum.insert(sum.end(), hash.begin() + 1, hash.end());
    if (run(sum) != 0) return 1;
    // The time is taken before the files are removed, so clean-up does not count against the
    // baseline.
    best_baseline = std::min(best_baseline, seconds_since(start));
    fs::remove_all(out);

    // 4. The application's path: download, verify, install.
    const std::string data = work + "/data-" + std::to_string(round);
    // Each round gets its own data folder and a new state, so the second does not start from what
    // the first installed. The variable is set before the state is made.
    setenv("LOCALAPPDATA", data.c_str(), 1);
    auto state = local_ai::new_ai_state();
    state->service = local_ai::MakerService{server.origin() + "/api", "BENCHBENCHBENCHBENCH"};
    // Restarted here so that the set-up above stays out of the measurement; the time then covers
    // download and install together.
    start = Clock::now();
    auto downloaded = local_ai::local_ai_download_model("basic", 1, *state);
    if (!downloaded) {
      std::cerr << "download failed: " << downloaded.error() << "\n";
      return 1;
    }
    auto installed = local_ai::local_ai_install_model("basic", 1, *state);
    if (!installed) {
      std::cerr << "install failed: " << installed.error() << "\n";
      return 1;
    }
    best_install = std::min(best_install, seconds_since(start));
    fs::remove_all(data);
  }
  // The ratio is install time over baseline: 3.0 s against 2.4 s prints 1.25. It is reported only
  // and does not affect the exit code.
  std::printf("pack install of %llu MB: %.2f s; curl + sha256sum: %.2f s; ratio %.2f (goal <= 1.50)\n",
              static_cast<unsigned long long>(megabytes), best_install, best_baseline, best_install / best_baseline);
  fs::remove_all(work);
  return 0;
}
