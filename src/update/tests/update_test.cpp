// The updater: minisign verification with keys and signatures made by the
// `minisign` command, SemVer precedence, the manifest's offer, and the check,
// download and hand-off against the HTTPS stand-in with its test CA.
#include <gtest/gtest.h>
#include <sodium.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../../tests/standin/standin_process.h"
#include "update/minisign.h"
#include "update/update_client.h"
#include "update/update_commands.h"

namespace nestkeep::update {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact, which signatures depend on. A file that cannot be opened
// reads as an empty string.
std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_text(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

// The macro's length includes the terminating NUL that libsodium writes, so the last character is
// dropped afterwards: three bytes of text need a buffer of 5 and leave 4 characters.
std::string base64(const std::string& text) {
  std::string out(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);
  return out;
}

// Keys and signatures made with the minisign command (never a key from elsewhere).
class MinisignFiles {
 public:
  // mkdtemp replaces the X's in place, so the pattern must be a writable array. Two key pairs are
  // made: "a", which the tests trust, and "b", which stands for a foreign signer.
  MinisignFiles() {
    char pattern[] = "/tmp/nestkeep-minisign-XXXXXX";
    dir = mkdtemp(pattern);
    make_key("a");
    make_key("b");
  }
  // Removes the keys, payloads and signatures, and also the installers that the UpdateService
  // fixture stages in this folder.
  ~MinisignFiles() { fs::remove_all(dir); }

  // Signs `content` with key `key`; answers the signature file's text.
  std::string sign(const std::string& key, const std::string& content, const std::string& comment = "nestkeep 1.8.0",
                   bool legacy = false) {
    // The counter gives each payload its own file, so the ".minisig" written beside it never
    // collides with an earlier one.
    const fs::path file = dir / ("payload-" + std::to_string(counter++));
    write_text(file, content);
    // The command goes through the shell with the comment in single quotes, so `comment` must not
    // contain one. Output is discarded; only the exit status tells whether signing worked, and a
    // failure throws, which ends the test.
    const std::string command = "minisign -S -s " + (dir / (key + ".sec")).string() + " -m " + file.string() + " -t '" +
                                comment + "'" + (legacy ? " -l" : "") + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("minisign -S failed");
    return read_text(file.string() + ".minisig");
  }
  std::string public_key(const std::string& key) { return read_text(dir / (key + ".pub")); }

  fs::path dir;

 private:
  void make_key(const std::string& name) {
    // -W makes a key without a password, so neither this command nor the later signing waits for
    // input.
    const std::string command = "minisign -G -W -p " + (dir / (name + ".pub")).string() + " -s " +
                                (dir / (name + ".sec")).string() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("minisign -G failed");
  }
  int counter = 0;
};

// Built at first use and kept until the process ends, so the keys are generated once and every
// test sees the same pair.
MinisignFiles& minisign_files() {
  static MinisignFiles files;
  return files;
}

// ---------------------------------------------------------------- minisign

TEST(Minisign, AcceptsTheSignedBytesAndAnswersTheTrustedComment) {
  auto& m = minisign_files();
  const std::string installer = "#!/bin/sh\necho installed\n";
  auto key = parse_minisign_public_key(m.public_key("a"));
  // The comment differs from the default of sign(), so the last expectation shows that the answer
  // comes from this signature.
  auto signature = parse_minisign_signature(m.sign("a", installer, "nestkeep 1.8.0 linux"));
  ASSERT_TRUE(key) << key.error();
  ASSERT_TRUE(signature) << signature.error();
  auto verified = verify_minisign(bytes_of(installer), *signature, *key);
  ASSERT_TRUE(verified) << verified.error();
  EXPECT_EQ(*verified, "nestkeep 1.8.0 linux");
}

struct RefusalCase {
  const char* name;
  const char* error;
};

// The expected error texts tell which check refused. That matters because each alteration is meant
// to reach a particular step of verify_minisign, not merely to fail somewhere.
TEST(Minisign, RefusesEveryAlteration) {
  auto& m = minisign_files();
  const std::string installer = "#!/bin/sh\necho installed\n";
  const std::string good = m.sign("a", installer);
  auto key = *parse_minisign_public_key(m.public_key("a"));
  auto signature = *parse_minisign_signature(good);

  // One byte of the installer changed.
  std::string tampered = installer;
  // Flips the lowest bit of the 'b' in "/bin", making it 'c'. The length stays the same, so only
  // the digest can notice.
  tampered[3] ^= 1;
  EXPECT_EQ(verify_minisign(bytes_of(tampered), signature, key).error(),
            "The update signature does not match the downloaded file");
  // A byte appended.
  EXPECT_FALSE(verify_minisign(bytes_of(installer + " "), signature, key));
  // Signed by another key: its key id differs.
  auto other = *parse_minisign_signature(m.sign("b", installer));
  EXPECT_EQ(verify_minisign(bytes_of(installer), other, key).error(), "The update was signed with another key");
  // Another key's signature relabelled with this key's id: the signature itself fails.
  other.key_id = key.key_id;
  EXPECT_EQ(verify_minisign(bytes_of(installer), other, key).error(),
            "The update signature does not match the downloaded file");
  // The trusted comment changed after signing.
  auto relabelled = signature;
  // The file's signature does not cover the comment, so that check still passes and the global
  // signature alone catches the change.
  relabelled.trusted_comment = "nestkeep 9.9.9";
  EXPECT_EQ(verify_minisign(bytes_of(installer), relabelled, key).error(),
            "The trusted comment of the update signature does not verify");
  // The legacy form (the whole file signed, "Ed") is refused.
  EXPECT_EQ(parse_minisign_signature(m.sign("a", installer, "legacy", true)).error(),
            "The update signature does not use the prehashed minisign form");
}

TEST(Minisign, ReadsKeysAndSignaturesAlsoAsBase64AndRefusesMalformedText) {
  auto& m = minisign_files();
  const std::string pub = m.public_key("a");
  EXPECT_TRUE(parse_minisign_public_key(minisign_text_from_base64(base64(pub))));
  // Text that already starts with the untrusted comment must come back byte for byte, its final
  // line break included.
  EXPECT_EQ(minisign_text_from_base64(pub), pub);
  // The key line alone.
  EXPECT_TRUE(parse_minisign_public_key(pub.substr(pub.find('\n') + 1)));
  // For the key parser these are no line at all, a comment without a key, a Base64 line of four
  // characters, which can hold three bytes at most where a key needs 42, and text that is not
  // Base64. The signature parser refuses them all earlier, because none has four lines.
  for (const char* bad : {"", "untrusted comment: x\n", "untrusted comment: x\nRWQ=\n", "not base64 at all !"}) {
    EXPECT_FALSE(parse_minisign_public_key(bad)) << bad;
    EXPECT_FALSE(parse_minisign_signature(bad)) << bad;
  }
  // rfind is needed because "untrusted comment:" in the first line also contains the searched
  // text. Cutting at the last match leaves two of the four lines.
  std::string signature = m.sign("a", "x");
  EXPECT_FALSE(parse_minisign_signature(signature.substr(0, signature.rfind("trusted comment:"))));
}

// ----------------------------------------------------------------- versions

TEST(UpdateVersions, FollowSemVerPrecedence) {
  // `newer` is the answer expected for `candidate` measured against `current`, so swapping the two
  // is a case of its own.
  struct Case {
    const char* candidate;
    const char* current;
    bool newer;
  };
  // Numbers compare as numbers, so 1.10.0 is above 1.9.9 and beta.11 above beta.2. A pre-release
  // is below its release, a numeric identifier below a word, and a shorter list below a longer one
  // with the same start. Build metadata does not count. Surrounding spaces are accepted, but a
  // leading "v", a missing part, a leading zero or an empty pre-release makes the answer false,
  // whichever side has it.
  const Case cases[] = {
      {"1.10.0", "1.9.9", true},           {"2.0.0", "2.0.0-rc.1", true},
      {"2.0.0-rc.1", "2.0.0", false},      {"1.0.0-alpha.1", "1.0.0-alpha", true},
      {"1.0.0-alpha.beta", "1.0.0-alpha.1", true}, {"1.0.0-beta.11", "1.0.0-beta.2", true},
      {"1.0.0-rc.1", "1.0.0-beta.11", true}, {"1.2.3+build.5", "1.2.3", false},
      {" 1.2.4 ", "1.2.3", true},          {"v1.2.4", "1.2.3", false},
      {"1.2", "1.1.0", false},             {"1.0.0-01", "1.0.0-1", false},
      {"1.0.0-1", "1.0.0-01", false},      {"1.8.0", "1.7.6", true},
      {"1.7.6", "1.7.6", false},           {"1.0.0-", "0.9.0", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_newer_version(c.candidate, c.current), c.newer) << c.candidate << " vs " << c.current;
}

TEST(UpdateManifest, TakesThePlatformEntryOrTheTopLevelPair) {
  // No target is set here; the expectations below rely on linux-x86_64 being used all the same.
  UpdaterConfig config;
  config.current_version = "1.7.6";
  const Json platforms = Json::parse(R"({"version":"1.8.0","notes":"Fixes","pub_date":"2026-12-01T10:00:00Z",
    "platforms":{"linux-x86_64":{"url":"https://u.example/n.run","signature":"c2ln"},
                 "windows-x86_64":{"url":"https://u.example/n.exe","signature":"x"}}})");
  auto offer = offer_from_manifest(platforms, config);
  ASSERT_TRUE(offer) << offer.error();
  EXPECT_EQ(offer->url, "https://u.example/n.run");
  EXPECT_EQ(offer->body, "Fixes");
  EXPECT_EQ(offer->date, "2026-12-01T10:00:00Z");
  EXPECT_EQ(offer->current_version, "1.7.6");

  // Without "platforms", the url and signature beside the version are used. The notes are absent
  // too, and the offer's body then stays empty instead of becoming an empty string.
  auto top = offer_from_manifest(Json::parse(R"({"version":"1.8.0","url":"https://u.example/t","signature":"s"})"), config);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->url, "https://u.example/t");
  EXPECT_FALSE(top->body.has_value());

  EXPECT_EQ(offer_from_manifest(Json::parse(R"({"version":"1.8.0","platforms":{"windows-x86_64":{"url":"https://x","signature":"s"}}})"), config).error(),
            "The update manifest offers nothing for the platform linux-x86_64");
  // The last three are a plain http address, a manifest without a version, and JSON that is not an
  // object. Each must be an error, not an offer.
  EXPECT_FALSE(offer_from_manifest(Json::parse(R"({"version":"1.8.0","url":"http://plain/t","signature":"s"})"), config));
  EXPECT_FALSE(offer_from_manifest(Json::parse(R"({"url":"https://x","signature":"s"})"), config));
  EXPECT_FALSE(offer_from_manifest(Json::parse(R"([1])"), config));
}

// update_from_manifest has three outcomes: an error, an empty optional for "up to date", and an
// offer. The version has to be compared before the platform entry is looked up, or the first two
// cases would end as errors.
TEST(UpdateManifest, NothingNewerIsUpToDateWhateverThePlatformEntries) {
  UpdaterConfig config;
  config.current_version = "1.7.6";
  config.target = "linux-x86_64";
  struct Case {
    const char* manifest;
    bool offered;
  };
  const Case cases[] = {
      // The running version, offered only for another platform: up to date.
      {R"({"version":"1.7.6","platforms":{"windows-x86_64":{"url":"https://x","signature":"s"}}})", false},
      // An older version with no installer at all: up to date.
      {R"({"version":"1.6.0"})", false},
      // The running version for this platform: up to date.
      {R"({"version":"1.7.6","platforms":{"linux-x86_64":{"url":"https://u.example/n.run","signature":"c2ln"}}})", false},
      // A newer version for this platform: offered.
      {R"({"version":"1.8.0","platforms":{"linux-x86_64":{"url":"https://u.example/n.run","signature":"c2ln"}}})", true},
  };
  for (const Case& c : cases) {
    auto answer = update_from_manifest(Json::parse(c.manifest), config);
    // The outer result must hold in each case; only the inner optional tells whether something is
    // offered.
    ASSERT_TRUE(answer) << c.manifest << ": " << answer.error();
    EXPECT_EQ(answer->has_value(), c.offered) << c.manifest;
  }
  // A newer version without an entry for this platform is still an error.
  EXPECT_EQ(update_from_manifest(Json::parse(R"({"version":"1.8.0","platforms":{"windows-x86_64":{"url":"https://x","signature":"s"}}})"), config).error(),
            "The update manifest offers nothing for the platform linux-x86_64");
}

// ------------------------------------------------ client against the stand-in

class RecordingApp final : public bridge::AppHandle {
 public:
  // Only records the code, so the test process keeps running and can check that an exit was
  // requested, and how often.
  void request_exit(int code) override { exit_codes.push_back(code); }
  void emit_event(const std::string& name, const Json& payload) override {
    // Keeps the download events alone, so the tests can rely on the first and last entry and need
    // not skip other events.
    if (name == kUpdateDownloadEvent) events.push_back(payload);
  }
  void present_main_window() override {}
  std::vector<int> exit_codes;
  std::vector<Json> events;
};

// Stands in for the detached launcher and runs nothing. It stores the content of the file instead
// of its path, so a test can compare what would have been started with what the server sent.
class RecordingLauncher final : public InstallerLauncher {
 public:
  std::expected<void, std::string> launch(const std::string& path) override {
    launched.push_back(read_text(path));
    return {};
  }
  std::vector<std::string> launched;
};

// Runs the real check and install functions against one local server shared by the suite. SetUp
// replaces the process-wide updater services with versions that use this fixture's config, staging
// and launcher, and TearDown puts them back, so tests of this suite must not run in parallel
// within one process.
class UpdateService : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { standin = new testing::StandinProcess(); }
  static void TearDownTestSuite() {
    delete standin;
    standin = nullptr;
  }
  void SetUp() override {
    standin->reset();
    launcher = std::make_shared<RecordingLauncher>();
    staged.clear();
    config.endpoint = standin->origin + "/downloads/nestkeep/stable/latest.json";
    // The whole key file in Base64, so the tests also pass through the decoding of a wrapped key.
    config.public_key = base64(minisign_files().public_key("a"));
    config.current_version = "1.7.6";
    // Far below the total time-out on the next line, so the stall test can tell by the elapsed
    // time which of the two ended the request.
    config.stall_timeout = std::chrono::milliseconds(700);
    config.manifest_total_timeout = std::chrono::seconds(20);
    auto& services = updater_services();
    // The function reads `config` when it is called, so a test may still change a field after
    // SetUp.
    services.config = [this] { return config; };
    services.launcher = [this] { return std::shared_ptr<InstallerLauncher>(launcher); };
    // Files are numbered by how many this test has staged, starting with "staged-0". The list lets
    // a test prove that a refused installer never reached the disk through this step.
    services.stage = [this](const std::string&, std::span<const std::uint8_t> bytes) -> std::expected<std::string, std::string> {
      const fs::path path = minisign_files().dir / ("staged-" + std::to_string(staged.size()));
      write_text(path, std::string(bytes.begin(), bytes.end()));
      staged.push_back(path.string());
      return path.string();
    };
  }
  void TearDown() override {
    // The installed functions hold a pointer to this fixture, which is destroyed after the test,
    // so they must be gone before then.
    updater_services() = UpdaterServices{};
    // Empties the process-wide slot when a test has installed but not handed off, as the chunked
    // download test does. Otherwise the next test could find a hand-off that is not its own. The
    // pending launcher is the recording one, so nothing is executed.
    run_pending_handoff();
  }

  // Publishes version 1.8.0 and its installer. `signature` is the text of a signature file and is
  // wrapped in Base64 here. `installer_response` carries extra options for the download, such as
  // {"chunked": true}, and gets the body added. Nothing checks that the two belong together, which
  // lets a test serve a mismatched pair.
  void serve(const std::string& installer, const std::string& signature, Json installer_response = Json::object()) {
    Json manifest = {{"version", "1.8.0"},
                     {"notes", "New charts"},
                     {"platforms", {{"linux-x86_64", {{"url", standin->origin + "/downloads/nestkeep-1.8.0.run"}, {"signature", base64(signature)}}}}}};
    installer_response["body"] = installer;
    standin->route(Json::array({
        {{"method", "GET"}, {"path", "/downloads/nestkeep/stable/latest.json"}, {"response", {{"body", manifest}}}},
        {{"method", "GET"}, {"path", "/downloads/nestkeep-1.8.0.run"}, {"response", installer_response}},
    }));
  }

  static testing::StandinProcess* standin;
  UpdaterConfig config;
  std::shared_ptr<RecordingLauncher> launcher;
  std::vector<std::string> staged;
};

// Stays null until SetUpTestSuite runs and again after the suite, as the server lives only in
// between.
testing::StandinProcess* UpdateService::standin = nullptr;

TEST_F(UpdateService, ChecksDownloadsVerifiesAndHandsOffAfterTheExitStep) {
  const std::string installer = "#!/bin/sh\ntouch marker\n";
  serve(installer, minisign_files().sign("a", installer));
  auto offer = check_application_update();
  ASSERT_TRUE(offer) << offer.error();
  ASSERT_TRUE(offer->is_object());
  EXPECT_EQ((*offer)["version"], "1.8.0");
  EXPECT_EQ((*offer)["currentVersion"], "1.7.6");
  EXPECT_EQ((*offer)["body"], "New charts");
  // serve() writes no "pub_date", and the missing date has to arrive as null.
  EXPECT_TRUE((*offer)["date"].is_null());

  RecordingApp app;
  // The rid from the check is what ties the installation to the offer; "c1" must come back as the
  // channel of the events.
  auto installed = install_application_update((*offer)["rid"].get<std::uint64_t>(), "c1", app);
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(app.exit_codes, std::vector<int>{0});
  // At least Started, one Progress and Finished. The number of Progress events depends on how the
  // data arrives, so only a lower bound is fixed.
  ASSERT_GE(app.events.size(), 3u);
  EXPECT_EQ(app.events.front()["event"], "Started");
  EXPECT_EQ(app.events.front()["data"]["contentLength"], installer.size());
  EXPECT_EQ(app.events.back()["event"], "Finished");
  EXPECT_EQ(app.events.front()["channel"], "c1");
  // Nothing starts before the exit sequence runs the hand-off.
  EXPECT_TRUE(launcher->launched.empty());
  EXPECT_TRUE(run_pending_handoff());
  EXPECT_EQ(launcher->launched, std::vector<std::string>{installer});
}

TEST_F(UpdateService, ATamperedInstallerOrAnotherKeyIsNeitherStagedNorStarted) {
  const std::string installer = "#!/bin/sh\ntouch marker\n";
  // The first pair serves one byte more than was signed, so the digest check fails. The second
  // serves the right bytes signed with "b", while the config trusts "a", so the key id fails.
  for (const auto& [served, signature] : {std::pair{installer + "#", minisign_files().sign("a", installer)},
                                          std::pair{installer, minisign_files().sign("b", installer)}}) {
    standin->reset();
    serve(served, signature);
    auto offer = check_application_update();
    ASSERT_TRUE(offer && offer->is_object());
    RecordingApp app;
    auto installed = install_application_update((*offer)["rid"].get<std::uint64_t>(), "c", app);
    ASSERT_FALSE(installed);
    EXPECT_TRUE(installed.error() == "The update signature does not match the downloaded file" ||
                installed.error() == "The update was signed with another key")
        << installed.error();
    // A refusal must leave no trace: no exit request, no staged file and no waiting hand-off. An
    // exit here would close the application with nothing to install.
    EXPECT_TRUE(app.exit_codes.empty());
    EXPECT_TRUE(staged.empty());
    EXPECT_FALSE(has_pending_handoff());
  }
}

TEST_F(UpdateService, WithoutContentLengthStartedCarriesNull) {
  const std::string installer(40000, 'x');
  serve(installer, minisign_files().sign("a", installer), Json{{"chunked", true}});
  auto offer = check_application_update();
  ASSERT_TRUE(offer && offer->is_object());
  RecordingApp app;
  ASSERT_TRUE(install_application_update((*offer)["rid"].get<std::uint64_t>(), "c", app));
  EXPECT_TRUE(app.events.front()["data"]["contentLength"].is_null());
  // The chunk sizes vary with the network, but their sum must equal the 40,000 bytes served, so a
  // lost or doubly reported chunk shows up.
  std::uint64_t received = 0;
  for (const Json& e : app.events) {
    if (e["event"] == "Progress") received += e["data"]["chunkLength"].get<std::uint64_t>();
  }
  EXPECT_EQ(received, installer.size());
}

TEST_F(UpdateService, AStalledServerEndsTheRequestAfterTheStallTimeOut) {
  standin->route(Json::array({{{"method", "GET"},
                               {"path", "/downloads/nestkeep/stable/latest.json"},
                               {"response", {{"body", std::string(4000, ' ')}, {"stallAfterHead", true}}}}}));
  // The steady clock is not moved by changes of the system time, so the measured span is reliable.
  const auto started = std::chrono::steady_clock::now();
  auto offer = check_application_update();
  const auto elapsed = std::chrono::steady_clock::now() - started;
  ASSERT_FALSE(offer);
  EXPECT_EQ(offer.error(), "The update service stopped answering");
  // The stall time-out ends it, long before the whole-exchange time-out (20 s):
  // the bound leaves a busy machine seconds of room on either side.
  EXPECT_LT(elapsed, std::chrono::seconds(12));
}

TEST_F(UpdateService, NoNewerVersionAnswersNullAndUnknownRidsAreRefused) {
  // The offered version equals the running one, so the url is never needed and may point nowhere.
  standin->route(Json::array({{{"method", "GET"},
                               {"path", "/downloads/nestkeep/stable/latest.json"},
                               {"response", {{"body", {{"version", "1.7.6"}, {"url", "https://x/y"}, {"signature", "s"}}}}}}}));
  auto offer = check_application_update();
  ASSERT_TRUE(offer);
  EXPECT_TRUE(offer->is_null());
  RecordingApp app;
  // No check in this test has answered this rid, so there is no offer to install.
  EXPECT_EQ(install_application_update(987654, "c", app).error(), "No application update is ready to install.");
  // A server failure must be an error with its status. Answering null would tell the user that the
  // application is up to date.
  standin->route(Json::array({{{"method", "GET"}, {"path", "/downloads/nestkeep/stable/latest.json"}, {"response", {{"status", 503}}}}}));
  EXPECT_EQ(check_application_update().error(), "The update service answered with status 503");
}

// A manifest nested 200,000 deep is refused before any of it is built (it
// used to end the process during the automatic check).
TEST_F(UpdateService, ADeeplyNestedManifestIsRefusedAsInvalidJson) {
  // Every bracket is closed, so the text is well-formed JSON and its depth alone is the reason for
  // the refusal.
  const std::string deep = R"({"version":"1.8.0","notes":)" + std::string(200'000, '[') + std::string(200'000, ']') + "}";
  standin->route(Json::array(
      {{{"method", "GET"}, {"path", "/downloads/nestkeep/stable/latest.json"}, {"response", {{"body", deep}}}}}));
  auto offer = check_application_update();
  ASSERT_FALSE(offer);
  EXPECT_EQ(offer.error(), "The update manifest is not valid JSON");
}

TEST_F(UpdateService, AReleasedUpdateCannotBeInstalled) {
  const std::string installer = "#!/bin/sh\n";
  serve(installer, minisign_files().sign("a", installer));
  auto offer = check_application_update();
  ASSERT_TRUE(offer && offer->is_object());
  const auto rid = (*offer)["rid"].get<std::uint64_t>();
  // After the release the rid must be refused with the same message as one that never existed,
  // although the server still offers the update.
  ASSERT_TRUE(release_application_update(rid));
  RecordingApp app;
  EXPECT_EQ(install_application_update(rid, "c", app).error(), "No application update is ready to install.");
}

TEST(UpdateConfig, TheBuildsEndpointAndKeyAreUsable) {
  // The variables are cleared first because the environment of the test run could otherwise
  // replace the build's own values.
  unsetenv("NESTKEEP_TEST_UPDATE_ENDPOINT");
  unsetenv("NESTKEEP_TEST_UPDATE_PUBKEY");
  UpdaterConfig config = build_updater_config();
  EXPECT_EQ(config.endpoint, "https://updates.corvane.software/downloads/nestkeep/stable/latest.json");
  // The version is written out, so this line has to change together with the build's version.
  EXPECT_EQ(config.current_version, "1.7.6");
  EXPECT_TRUE(parse_minisign_public_key(minisign_text_from_base64(config.public_key)));
  setenv("NESTKEEP_TEST_UPDATE_ENDPOINT", "http://127.0.0.1:1/x", 1);
  EXPECT_EQ(build_updater_config().endpoint, config.endpoint) << "only an https address replaces the endpoint";
  // The environment belongs to the whole process, so the variable is removed again for whatever
  // runs next.
  unsetenv("NESTKEEP_TEST_UPDATE_ENDPOINT");
}

}  // namespace
}  // namespace nestkeep::update
