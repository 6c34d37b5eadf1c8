/*
 * Sets up a self-contained world for pack tests: temporary folders, a JSON manifest computed from
 * file contents held in memory, and a catalog that describes that manifest. A test builds a
 * PackService, calls publish with the files it wants served, then drives the AiState in state,
 * whose service address leads back to the local server. Construction sets the LOCALAPPDATA and
 * NESTKEEP_TEST_CA_FILE environment variables, which belong to the whole process, so two such
 * objects alive at once would share the later values.
 */
#pragma once
// Shared pieces of the pack tests: a fresh data folder, the HTTPS stand-in
// with its test CA, and a small valid pack served by it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "../../../tests/standin-packs/standin_packs.h"
#include "local_ai/ai_state_members.h"
#include "local_ai/pack_files.h"
#include "local_ai/pack_paths.h"

namespace nestkeep::local_ai::testing {
namespace fs = std::filesystem;

inline std::string fresh_temp_dir(const std::string& tag) {
  std::string pattern = (fs::temp_directory_path() / ("nk-" + tag + "-XXXXXX")).string();
  // mkdtemp replaces the six X letters in place, so it needs the writable buffer of pattern; the
  // name it returns points into that buffer and is copied into the result.
  return mkdtemp(pattern.data());
}

inline void write_file(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string read_file(const std::string& path) {
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Points LOCALAPPDATA at a fresh folder for the life of the object.
struct DataFolder {
  std::string path = fresh_temp_dir("data");
  DataFolder() { setenv("LOCALAPPDATA", path.c_str(), 1); }
  ~DataFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string root() const { return path + "/Programs/Corvane/Local-AI"; }
};

// The files of a small valid pack.
inline std::map<std::string, std::string> sample_pack_files() {
  return {
      {"qualification.json", "{\"qualified\":true}"},
      {"measurements.json", "{\"tokensPerSecond\":12}"},
      {"provenance.json", "{\"source\":\"test\"}"},
      {"runtime/llama-server", "#!/bin/sh\nexit 0\n"},
      {"models/model-q4.gguf", std::string(3000, 'm')},
      {"models/mmproj-f16.gguf", std::string(1000, 'p')},
      {"templates/chat.jinja", "{{ messages }}"},
      {"LICENSE.txt", "Model licence text\n"},
  };
}

// The manifest (as a JSON value) of a pack made of `files`.
inline Json sample_manifest(const std::string& model, std::uint32_t version,
                            const std::map<std::string, std::string>& files) {
  Json artifacts = Json::array();
  std::uint64_t total = 0;
  // The map iterates in path order, so the same files give the same artifact list. The sample
  // files add up to 4107 bytes, 4000 of them from the two models, and that total goes into the
  // four size fields alike.
  for (const auto& [path, bytes] : files) {
    const bool json = path.ends_with(".json");
    artifacts.push_back({{"mediaType", json ? "application/json" : "application/octet-stream"},
                         {"path", path},
                         {"sha256", sha256_hex(bytes)},
                         {"sizeBytes", bytes.size()}});
    total += bytes.size();
  }
  return Json{{"schemaVersion", "1.0.0"},
              {"model", model},
              {"version", version},
              {"platform", kPackPlatform},
              {"architecture", kPackArchitecture},
              {"sizes",
               {{"downloadBytes", total},
                {"installedBytes", total},
                {"temporaryStorageBytes", total},
                {"requiredDiskBytes", total}}},
              {"runtime", {{"id", "llama.cpp"}, {"version", "b6937"}}},
              {"llm",
               {{"id", "ggml-org/Test-Model-GGUF"},
                {"revision", "Test-Model"},
                {"quantization", "Q4_K_M"},
                {"contextLength", 32768},
                {"license", "Apache-2.0"}}},
              {"qualificationDocument", {{"path", "qualification.json"}}},
              {"artifacts", artifacts}};
}

// One catalog entry for a manifest served at `manifest_url`.
inline Json catalog_entry(const Json& manifest, const std::string& manifest_url, const std::string& manifest_bytes) {
  // The hash below covers manifest_bytes exactly as served; dumping the manifest again with other
  // spacing would give another hash.
  return Json{{"model", manifest["model"]},
              {"name", "Test pack"},
              {"recommendedRamBytes", 8589934592ull},
              {"archived", false},
              {"version", manifest["version"]},
              {"status", "available"},
              {"artifact",
               {{"platform", kPackPlatform},
                {"architecture", kPackArchitecture},
                {"sizes",
                 {{"downloadBytes", manifest["sizes"]["downloadBytes"]},
                  {"requiredDiskBytes", manifest["sizes"]["requiredDiskBytes"]}}},
                {"runtime", manifest["runtime"]},
                {"llm", manifest["llm"]},
                {"qualification", {{"concurrency", 1}, {"contextLength", 32768}, {"multimodal", true}}},
                {"manifest",
                 {{"url", manifest_url},
                  {"sha256", sha256_hex(manifest_bytes)},
                  {"signatureAlgorithm", "ed25519"},
                  {"keyId", "test-key.1"}}}}}};
}

inline const standin::TestCertificates& test_certificates() {
  // Function statics are built once, on the first call, and folder comes first because the
  // certificates are made from it. Later services reuse the same CA.
  static const std::string folder = fresh_temp_dir("ca");
  static const standin::TestCertificates certs = standin::make_test_certificates(folder);
  return certs;
}

// A stand-in service publishing packs, the CA handed to the client, and an
// AiState pointed at it.
struct PackService {
  // Members are built in this order: data sets LOCALAPPDATA before new_ai_state runs, and the
  // server exists before the constructor asks for its origin.
  DataFolder data;
  std::unique_ptr<standin::PackStandin> server = std::make_unique<standin::PackStandin>(test_certificates());
  std::shared_ptr<AiState> state = new_ai_state();
  Json entries = Json::array();
  int catalog_serial = 0;

  PackService() {
    setenv("NESTKEEP_TEST_CA_FILE", test_certificates().ca_file.c_str(), 1);
    state->service = MakerService{server->origin() + "/api", "ABCDEFGHIJ0123456789"};
    // The handler keeps a pointer to this object, so the object must stay at its address while the
    // server can answer. Entries are read at request time, which makes later publish calls show
    // up.
    server->set_catalog([this](const standin::RecordedRequest&) { return catalog_answer(); });
  }

  standin::Answer catalog_answer() {
    standin::Answer a;
    a.headers["ETag"] = "\"" + std::string(64, 'a') + "\"";
    a.headers["Cache-Control"] = "max-age=60";
    a.body = Json{{"schemaVersion", "1.0"}, {"data", entries}}.dump();
    return a;
  }

  // Serves the pack's files and manifest and lists it in the catalog.
  std::string publish(const std::string& model, std::uint32_t version,
                      const std::map<std::string, std::string>& files, std::optional<Json> manifest = std::nullopt) {
    // A given manifest replaces the computed one, so a test can serve a manifest that disagrees
    // with its files; the catalog entry still carries the hash of the text really served.
    const Json m = manifest ? *manifest : sample_manifest(model, version, files);
    const std::string base = "/packs/" + model + "/" + std::to_string(version);
    const std::string bytes = m.dump(2);
    for (const auto& [path, content] : files) server->set(base + "/" + path, standin::Answer{.body = content});
    server->set(base + "/manifest.json", standin::Answer{.body = bytes});
    // For model "m" version 2 the listed address ends in /packs/m/2/manifest.json. The entry comes
    // last, so the catalog lists the pack once its files are in place; a second call for the same
    // model adds another entry.
    entries.push_back(catalog_entry(m, server->origin() + base + "/manifest.json", bytes));
    return bytes;
  }
};

}  // namespace nestkeep::local_ai::testing
