// Download, installation, listing, selection, removal and licence notices of
// packs served by the HTTPS stand-in.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "local_ai/ai_commands.h"
#include "local_ai/models_index.h"
#include "local_ai/pack_download.h"
#include "local_ai/pack_install.h"
#include "local_ai/pack_licenses.h"
#include "pack_test_support.h"

namespace nestkeep::local_ai {
namespace {
using namespace testing;

// Runs the pack commands against a local server and a data folder, checking after each step the
// returned JSON or error code, the files on disk and often the status kept in AiState. A pack is
// published, downloaded into a staging folder, installed from there into models, and then listed,
// scanned, selected or removed. That order matters: install refuses without a finished staging
// folder, and select refuses without an installed pack. AiState caches the catalog, so a test that
// publishes again after a download must reset it. gtest builds a new fixture for each test, so
// nothing in the service object carries over.
struct Packs : ::testing::Test {
  PackService service;
  AiState& state() { return *service.state; }
  // Folder keys join model and version with a hyphen (basic-3), while the registry and status use
  // a slash (basic/3). Staging lies beside models, not inside it, so a scan of installed packs
  // does not meet it.
  std::string staging(const std::string& key) { return service.data.root() + "/.download-" + key; }
  std::string installed(const std::string& key) { return service.data.root() + "/models/" + key; }
  std::string base(const std::string& model, int version) {
    return "/packs/" + model + "/" + std::to_string(version);
  }
  // Returns void because ASSERT_TRUE needs a plain return. A failed assertion leaves this helper
  // only, and the calling test goes on.
  void install(const std::string& model, std::uint32_t version) {
    state().catalog.reset();  // the catalog changed since it was cached
    auto d = local_ai_download_model(model, version, state());
    ASSERT_TRUE(d) << d.error();
    auto i = local_ai_install_model(model, version, state());
    ASSERT_TRUE(i) << i.error();
  }
};

// Follows the phase through a whole life: downloaded, absent after install because nothing is
// selected, installed after select, and absent again after removal.
TEST_F(Packs, DownloadInstallSelectListAndRemove) {
  service.publish("basic", 3, sample_pack_files());
  auto downloaded = local_ai_download_model("basic", 3, state());
  ASSERT_TRUE(downloaded) << downloaded.error();
  EXPECT_EQ((*downloaded)["phase"], "downloaded");
  EXPECT_EQ((*downloaded)["progress"], 1.0);
  // The display name capitalises the model and drops the owner from the model id:
  // ggml-org/Test-Model-GGUF becomes Test-Model-GGUF.
  EXPECT_EQ((*downloaded)["modelName"], "Basic \u2013 Test-Model-GGUF");
  EXPECT_TRUE(fs::exists(staging("basic-3") + "/manifest.json"));
  // The artifact came from beside the manifest.
  EXPECT_EQ(service.server->count_requests("/packs/basic/3/runtime/llama-server"), 1u);

  auto status = local_ai_install_model("basic", 3, state());
  ASSERT_TRUE(status) << status.error();
  EXPECT_EQ((*status)["phase"], "absent");  // nothing selected yet
  // Installing uses up the staging folder, so a second install would need a new download.
  EXPECT_FALSE(fs::exists(staging("basic-3")));
  EXPECT_EQ(read_file(installed("basic-3") + "/models/model-q4.gguf"), std::string(3000, 'm'));
  // The registry holds the hash of the manifest bytes as installed. It is what ties a folder under
  // models to a pack that passed the install checks.
  EXPECT_EQ(read_models_index().models.at("basic/3"), sha256_hex(read_file(installed("basic-3") + "/manifest.json")));

  auto listed = local_ai_list_installed_models();
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->size(), 1u);
  EXPECT_EQ((*listed)[0]["validationStatus"], "valid");
  // 8 GiB, that is 8 x 1024 x 1024 x 1024. The advanced pack in the listing test reports 32 GiB.
  EXPECT_EQ((*listed)[0]["recommendedRamBytes"], 8589934592ull);
  EXPECT_EQ((*listed)[0]["identity"]["llamaCppVersion"], "b6937");

  auto selected = local_ai_select_model("basic-3", state());
  ASSERT_TRUE(selected) << selected.error();
  EXPECT_EQ((*selected)["phase"], "installed");
  // Selecting a pack also leaves generation_cancel set, which the returned status does not show.
  EXPECT_TRUE(state().generation_cancel);
  EXPECT_EQ((*ai_get_status(state()))["installedPackVersion"], "basic/3");

  auto removed = local_ai_uninstall_model("basic", 3, state());
  ASSERT_TRUE(removed) << removed.error();
  EXPECT_EQ((*removed)["phase"], "absent");
  // Removing the selected pack must undo three things together: the selection, the folder and the
  // registry entry. Any one left behind would point to a pack that is gone.
  EXPECT_FALSE(selected_model_key(state()));
  EXPECT_FALSE(fs::exists(installed("basic-3")));
  EXPECT_TRUE(read_models_index().models.empty());
}

// Artifact paths reach the service encoded segment by segment: a blank or a
// character a URL cannot carry no longer makes a valid pack undownloadable.
TEST_F(Packs, ArtifactPathsArePercentEncodedSegmentBySegment) {
  auto files = sample_pack_files();
  files["licenses/Apache License.txt"] = "Apache text";
  files["docs/notes \"<>`{}.txt"] = "notes";
  service.publish("basic", 3, files);
  auto downloaded = local_ai_download_model("basic", 3, state());
  ASSERT_TRUE(downloaded) << downloaded.error();
  // The slash stays a separator while the blank becomes %20. In the next path the quote, angle
  // brackets, backtick and braces are encoded too. On disk the names keep their raw characters.
  EXPECT_EQ(service.server->count_requests("/packs/basic/3/licenses/Apache%20License.txt"), 1u);
  EXPECT_EQ(service.server->count_requests("/packs/basic/3/docs/notes%20%22%3C%3E%60%7B%7D.txt"), 1u);
  EXPECT_EQ(read_file(staging("basic-3") + "/licenses/Apache License.txt"), "Apache text");
  EXPECT_EQ(read_file(staging("basic-3") + "/docs/notes \"<>`{}.txt"), "notes");
}

// 2 x 1024 x 1024 is 2,097,152 bytes, which is accepted; one byte more is refused. Both sizes are
// also sent chunked, where no length is announced up front, so the limit has to hold for the bytes
// as they arrive.
TEST_F(Packs, ManifestOfTwoMebibytesIsTheLimit) {
  const auto files = sample_pack_files();
  const Json m = sample_manifest("basic", 3, files);
  for (bool chunked : {false, true}) {
    for (std::size_t size : {std::size_t{2'097'152}, std::size_t{2'097'153}}) {
      std::string bytes = m.dump(2);
      // JSON allows blanks after the last brace, so padding reaches the exact size without
      // changing the manifest. The catalog entry is built from the padded bytes, so it describes
      // what the server sends.
      bytes.append(size - bytes.size(), ' ');
      service.entries = Json::array({catalog_entry(m, service.server->origin() + "/packs/basic/3/manifest.json", bytes)});
      // The entries were just replaced, and a cached catalog would still describe the manifest of
      // the previous round.
      state().catalog.reset();
      service.server->set("/packs/basic/3/manifest.json", standin::Answer{.body = bytes, .chunked = chunked});
      for (const auto& [path, content] : files) service.server->set("/packs/basic/3/" + path, {.body = content});
      auto result = local_ai_download_model("basic", 3, state());
      if (size == 2'097'152) {
        EXPECT_TRUE(result) << (result ? "" : result.error());
      } else {
        EXPECT_EQ(result.error(), "AI_PACK_FILE_TOO_LARGE") << "chunked " << chunked;
        EXPECT_EQ((*ai_get_status(state()))["errorCode"], "AI_PACK_FILE_TOO_LARGE");
      }
    }
  }
}

// Each round publishes a good pack and then lets the script replace one answer, so the served
// bytes no longer match what was published. The same code must come back from the command and from
// the status, and no staging folder may remain.
TEST_F(Packs, ArtifactFailuresDropTheStagingFolder) {
  struct Case {
    std::string name;
    std::function<void(Packs&)> script;
    std::string code;
    bool staging_left;  // failures before any artifact leave it absent too
  };
  // The published licence is "Model licence text" and a newline, 19 bytes. A body of 20 bytes
  // breaks the size limit, while bodies of 18 bytes or of 19 different bytes are caught by the
  // hash.
  const std::vector<Case> cases = {
      {"one byte more", [](Packs& t) { t.service.server->set("/packs/basic/3/LICENSE.txt", {.body = "Model licence text\n!"}); },
       "AI_PACK_FILE_TOO_LARGE", false},
      {"one byte less", [](Packs& t) { t.service.server->set("/packs/basic/3/LICENSE.txt", {.body = "Model licence text"}); },
       "AI_PACK_HASH_INVALID", false},
      {"same size, other bytes",
       [](Packs& t) { t.service.server->set("/packs/basic/3/LICENSE.txt", {.body = "Model licence text?"}); },
       "AI_PACK_HASH_INVALID", false},
      {"404", [](Packs& t) { t.service.server->set("/packs/basic/3/LICENSE.txt", {.status = 404, .body = "x"}); },
       "AI_PACK_HTTP_404", false},
      {"redirect to another host is not followed",
       [](Packs& t) {
         // The code carries the 302 itself. Had the redirect been tried, the result would have
         // come from the request to port 1 instead.
         t.service.server->set("/packs/basic/3/LICENSE.txt",
                               {.status = 302, .headers = {{"Location", "https://localhost:1/x"}}});
       },
       "AI_PACK_HTTP_302", false},
      {"manifest edited", [](Packs& t) { t.service.server->set("/packs/basic/3/manifest.json", {.body = "{}"}); },
       "LOCAL_AI_MANIFEST_HASH_INVALID", false},
  };
  for (const auto& c : cases) {
    // Clearing both the served entries and the cached catalog makes each round see only the entry
    // published next.
    service.entries = Json::array();
    state().catalog.reset();
    service.publish("basic", 3, sample_pack_files());
    c.script(*this);
    EXPECT_EQ(local_ai_download_model("basic", 3, state()).error(), c.code) << c.name;
    EXPECT_FALSE(fs::exists(staging("basic-3"))) << c.name;
    const Json status = *ai_get_status(state());
    EXPECT_EQ(status["phase"], "error") << c.name;
    EXPECT_EQ(status["errorCode"], c.code) << c.name;
  }
}

TEST_F(Packs, SameHostRedirectIsFollowed) {
  service.publish("basic", 3, sample_pack_files());
  // A Location without a host stays on the same server. The moved body has the same bytes as the
  // published licence, so the size and hash checks still pass after the redirect.
  service.server->set("/packs/basic/3/LICENSE.txt", {.status = 302, .headers = {{"Location", "/moved/LICENSE.txt"}}});
  service.server->set("/moved/LICENSE.txt", {.body = "Model licence text\n"});
  EXPECT_TRUE(local_ai_download_model("basic", 3, state()));
}

TEST_F(Packs, ManifestChecksBeforeAnythingIsWritten) {
  struct Case {
    std::string name;
    std::function<void(Json&)> edit;
    std::string code;
  };
  // A backend key gets its own code, AI_PACK_INCOMPATIBLE, while another unknown key makes the
  // manifest invalid. The licence case is well formed by itself and fails only when compared with
  // what the catalog offered.
  const std::vector<Case> cases = {
      {"entry ../x", [](Json& m) { m["artifacts"][0]["path"] = "../x"; }, "AI_PACK_FILE_PATH_INVALID"},
      {"backend key", [](Json& m) { m["backend"] = "cuda"; }, "AI_PACK_INCOMPATIBLE"},
      {"other key", [](Json& m) { m["comment"] = "x"; }, "AI_PACK_MANIFEST_INVALID"},
      {"other licence than offered", [](Json& m) { m["llm"]["license"] = "MIT"; }, "AI_PACK_INCOMPATIBLE"},
  };
  for (const auto& c : cases) {
    service.entries = Json::array();
    state().catalog.reset();
    const auto files = sample_pack_files();
    Json m = sample_manifest("basic", 3, files);
    // The catalog entry describes the manifest before the edit but is given the edited bytes. The
    // manifest therefore gets past the hash check, and the refusal comes from its content.
    const Json offered = m;
    c.edit(m);
    const std::string bytes = m.dump(2);
    service.server->set("/packs/basic/3/manifest.json", {.body = bytes});
    Json entry = catalog_entry(offered, service.server->origin() + "/packs/basic/3/manifest.json", bytes);
    service.entries.push_back(entry);
    EXPECT_EQ(local_ai_download_model("basic", 3, state()).error(), c.code) << c.name;
    EXPECT_FALSE(fs::exists(staging("basic-3"))) << c.name;
    EXPECT_EQ(service.server->count_requests("/packs/basic/3/models"), 0u) << c.name;
  }
}

TEST_F(Packs, CancelMidwayLeavesNoPartialPack) {
  auto files = sample_pack_files();
  // 4 MiB sent in delayed pieces keeps the download running long enough to be cancelled in the
  // middle.
  files["models/model-q4.gguf"] = std::string(4 * 1024 * 1024, 'm');
  service.publish("basic", 3, files);
  auto slow = standin::Answer{.body = files["models/model-q4.gguf"], .piece_delay = std::chrono::milliseconds(20)};
  service.server->set("/packs/basic/3/models/model-q4.gguf", slow);
  // Written by the download thread and read only after join, so it needs no lock. An empty
  // optional would mean that the command never returned.
  std::optional<CommandResult> result;
  std::thread download([&] { result = local_ai_download_model("basic", 3, state()); });
  // Waits at most about 4 seconds (400 x 10 ms) until more than a tenth is done, so the cancel
  // meets a partly written pack. Progress is tested for being a number before it is read as one.
  for (int i = 0; i < 400; ++i) {
    const Json s = *ai_get_status(state());
    if (s["phase"] == "downloading" && s["progress"].is_number() && s["progress"].get<double>() > 0.1) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(local_ai_cancel_download(state()));
  download.join();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->error(), "AI_PACK_DOWNLOAD_CANCELLED");
  EXPECT_FALSE(fs::exists(staging("basic-3")));
  EXPECT_EQ((*ai_get_status(state()))["errorCode"], "AI_PACK_DOWNLOAD_CANCELLED");
  // The cancel removed the staging folder, so install finds no download to work on.
  EXPECT_EQ(local_ai_install_model("basic", 3, state()).error(), "AI_PACK_DOWNLOAD_MISSING");
}

// While the slow first artifact is arriving, the test puts a symbolic link where the staging
// folder's models subfolder belongs. The download must fail when it gets there, and nothing may be
// written to the link's target.
TEST_F(Packs, ALinkSwappedIntoTheStagingFolderIsNeverFollowed) {
  auto files = sample_pack_files();
  files["LICENSE.txt"] = std::string(1024 * 1024, 'l');  // the first artifact, slow
  service.publish("basic", 3, files);
  service.server->set("/packs/basic/3/LICENSE.txt",
                      standin::Answer{.body = files["LICENSE.txt"], .piece_delay = std::chrono::milliseconds(30)});
  const std::string outside = fresh_temp_dir("outside");
  std::optional<CommandResult> result;
  std::thread download([&] { result = local_ai_download_model("basic", 3, state()); });
  bool planted = false;
  for (int i = 0; i < 300 && !planted; ++i) {
    std::error_code ec;
    // Fails until the download has created the staging folder, so it is retried every 5 ms, 300
    // times at most. It would also fail if models already existed, and planted would then stay
    // false.
    fs::create_directory_symlink(outside, staging("basic-3") + "/models", ec);
    planted = !ec;
    if (!planted) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Joined before the assertions: a failed ASSERT returns from the test, and destroying a thread
  // that is still joinable ends the process.
  download.join();
  ASSERT_TRUE(planted);
  ASSERT_TRUE(result);
  EXPECT_FALSE(*result) << "downloaded through the link";
  // error() may be read only when the result holds an error, so the code is compared under this
  // guard.
  if (!*result) {
    EXPECT_EQ(result->error(), "AI_PACK_STORAGE_UNAVAILABLE");
  }
  EXPECT_TRUE(fs::is_empty(outside));
  fs::remove_all(outside);
}

TEST_F(Packs, FoldersAndLogsUnderLocalAiAreTheUsersOnly) {
  // With umask 022 a folder created with default modes would get 0755 and a file 0644. The
  // expected 0700 and 0600 therefore have to come from the code under test. The mask belongs to
  // the whole process and is put back at the end.
  const mode_t previous = ::umask(022);
  service.publish("basic", 3, sample_pack_files());
  ASSERT_TRUE(ai_set_diagnostic_logging_enabled(true, state()));
  // Writes one event so that the log file exists when its mode is read.
  state().diagnostics->event("engine-reused");
  ASSERT_TRUE(local_ai_download_model("basic", 3, state()));
  // The mask keeps the set-id and sticky bits as well, so the comparisons below demand the exact
  // mode and not just the absence of group and other access.
  const auto mode = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::all; };
  constexpr auto owner_only_folder = fs::perms::owner_all;
  constexpr auto owner_only_file = fs::perms::owner_read | fs::perms::owner_write;
  EXPECT_EQ(mode(staging("basic-3")), owner_only_folder);
  EXPECT_EQ(mode(staging("basic-3") + "/models"), owner_only_folder);
  ASSERT_TRUE(local_ai_install_model("basic", 3, state()));
  EXPECT_EQ(mode(service.data.root() + "/models"), owner_only_folder);
  EXPECT_EQ(mode(installed("basic-3")), owner_only_folder);
  EXPECT_EQ(mode(installed("basic-3") + "/runtime"), owner_only_folder);
  EXPECT_EQ(mode(service.data.root() + "/logs"), owner_only_folder);
  EXPECT_EQ(mode(service.data.root() + "/logs/local-ai.log"), owner_only_file);
  ::umask(previous);
}

// SIGKILL gives the downloader no chance to clean up, unlike a cancel. The leftovers must not
// count as an installed pack or as a finished download, and they must not stop the next attempt.
TEST_F(Packs, KilledDownloadLeavesNothingTakenForInstalled) {
  auto files = sample_pack_files();
  files["models/model-q4.gguf"] = std::string(4 * 1024 * 1024, 'm');
  service.publish("basic", 3, files);
  service.server->set("/packs/basic/3/models/model-q4.gguf",
                      {.body = files["models/model-q4.gguf"], .piece_delay = std::chrono::milliseconds(20)});
  // The download runs in a child process because a thread could not be killed without ending the
  // test program too.
  const pid_t child = fork();
  if (child == 0) {
    (void)local_ai_download_model("basic", 3, state());
    // Skips destructors and exit handlers, so the child's copy of the fixture does not tear down
    // what the parent still uses.
    _exit(0);
  }
  // An artifact is written under a .part name while it arrives. Seeing that name, within about 4
  // seconds, means the kill will land inside the model file.
  for (int i = 0; i < 400 && !fs::exists(staging("basic-3") + "/models/model-q4.gguf.part"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(fs::exists(staging("basic-3") + "/models/model-q4.gguf.part"));
  kill(child, SIGKILL);
  // Reaps the child and makes sure it has ended before the folders are inspected.
  waitpid(child, nullptr, 0);
  auto scanned = local_ai_scan_models();
  ASSERT_TRUE(scanned);
  EXPECT_TRUE(scanned->empty());
  // The killed download left its staging folder behind, yet install answers as if there were none:
  // a partial folder does not count as a download.
  EXPECT_EQ(local_ai_install_model("basic", 3, state()).error(), "AI_PACK_DOWNLOAD_MISSING");
  // A new download starts from an empty staging folder and completes.
  service.server->set("/packs/basic/3/models/model-q4.gguf", {.body = files["models/model-q4.gguf"]});
  install("basic", 3);
  EXPECT_EQ(local_ai_list_installed_models()->size(), 1u);
}

// Damages the staged pack in one way at a time and repairs it in between. A refused install leaves
// the staging folder in place, so the last call can still succeed once the licence and manifest
// are restored.
TEST_F(Packs, InstallChecksTheStagedPack) {
  service.publish("basic", 3, sample_pack_files());
  ASSERT_TRUE(local_ai_download_model("basic", 3, state()));
  // Drops the final newline, 18 bytes in place of 19.
  write_file(staging("basic-3") + "/LICENSE.txt", "Model licence text");
  EXPECT_EQ(local_ai_install_model("basic", 3, state()).error(), "AI_PACK_HASH_INVALID");
  fs::remove(staging("basic-3") + "/LICENSE.txt");
  EXPECT_EQ(local_ai_install_model("basic", 3, state()).error(), "AI_PACK_REQUIRED_FILE_MISSING");
  // A link in place of an artifact is refused even when it points at the right bytes.
  write_file(service.data.path + "/outside.txt", "Model licence text\n");
  fs::create_symlink(service.data.path + "/outside.txt", staging("basic-3") + "/LICENSE.txt");
  EXPECT_EQ(local_ai_install_model("basic", 3, state()).error(), "AI_PACK_FILE_PATH_INVALID");
  fs::remove(staging("basic-3") + "/LICENSE.txt");
  write_file(staging("basic-3") + "/LICENSE.txt", "Model licence text\n");
  std::string manifest = read_file(staging("basic-3") + "/manifest.json");
  // A trailing blank leaves the JSON meaning the same, so only a comparison of the manifest's
  // bytes can notice the change.
  write_file(staging("basic-3") + "/manifest.json", manifest + " ");
  EXPECT_EQ(local_ai_install_model("basic", 3, state()).error(), "LOCAL_AI_MANIFEST_CHANGED");
  write_file(staging("basic-3") + "/manifest.json", manifest);
  EXPECT_TRUE(local_ai_install_model("basic", 3, state()));
}

TEST_F(Packs, ListingOrderValidationAndScan) {
  for (auto [model, version] : std::vector<std::pair<std::string, int>>{{"basic", 2}, {"advanced", 1}, {"basic", 10}}) {
    service.publish(model, version, sample_pack_files());
    install(model, version);
  }
  // Four entries that the listing must skip: a name without a version, a pack folder without a
  // manifest, a plain file, and a folder whose manifest names another pack.
  fs::create_directories(installed("notes"));
  fs::create_directories(installed("medium-1"));  // no manifest
  write_file(installed("other-1"), "a file");
  fs::create_directories(installed("basic-4"));
  fs::copy(installed("basic-2") + "/manifest.json", installed("basic-4") + "/manifest.json");  // names basic/2
  auto listed = local_ai_list_installed_models();
  ASSERT_TRUE(listed);
  std::vector<std::string> keys;
  for (const auto& m : *listed) keys.push_back(m["key"]);
  // Keys are ordered as text, so basic-10 comes before basic-2 although version 2 is lower.
  EXPECT_EQ(keys, (std::vector<std::string>{"advanced-1", "basic-10", "basic-2"}));
  EXPECT_EQ((*listed)[0]["recommendedRamBytes"], 34359738368ull);

  // A damaged registry makes packs "validating"; the scan verifies them again.
  write_file(service.data.root() + "/models.json", "{\"schemaVersion\":\"1.0\",\"models\":{}}");
  // The schema version 1.0 is not the expected 1.0.0, so the registry reads as empty and no
  // installed pack has a recorded hash to match.
  EXPECT_EQ((*local_ai_list_installed_models())[0]["validationStatus"], "validating");
  // Also 19 bytes, like the real licence, so the size still agrees and only the hash reveals the
  // change.
  write_file(installed("basic-2") + "/LICENSE.txt", "tampered text!!!!!\n");
  auto scanned = local_ai_scan_models();
  ASSERT_TRUE(scanned);
  // The scan verifies each pack separately: index 0 is advanced-1, valid again, while the changed
  // basic-2 at index 2 does not hold it back.
  EXPECT_EQ((*scanned)[0]["validationStatus"], "valid");
  EXPECT_EQ((*scanned)[2]["validationStatus"], "validating");  // basic-2 fails verification
  EXPECT_EQ(local_ai_validate_model("basic-4").error(), "AI_PACK_INCOMPATIBLE");
  // An upper-case name cannot be a pack folder, and it is answered as a missing pack rather than
  // with a separate code for bad names.
  EXPECT_EQ(local_ai_validate_model("Basic-3").error(), "AI_PACK_MISSING");
  // Selecting checks the files again, so a pack changed after installation cannot be selected.
  EXPECT_EQ(local_ai_select_model("basic-2", state()).error(), "AI_PACK_HASH_INVALID");
  EXPECT_EQ(local_ai_select_model("basic-9", state()).error(), "AI_PACK_MISSING");

  // Removing a pack that is not selected keeps the selection.
  ASSERT_TRUE(local_ai_select_model("advanced-1", state()));
  auto removed = local_ai_uninstall_model("basic", 10, state());
  ASSERT_TRUE(removed);
  EXPECT_EQ((*removed)["phase"], "installed");
  EXPECT_EQ((*removed)["installedPackVersion"], "advanced/1");
  auto cleared = local_ai_clear_model_selection(state());
  // The phase follows the selection, not the folders: packs are still installed here.
  EXPECT_EQ((*cleared)["phase"], "absent");
}

TEST_F(Packs, DiskSpaceCheck) {
  auto zero = local_ai_check_disk_space(0);
  ASSERT_TRUE(zero);
  EXPECT_TRUE((*zero)["sufficient"]);
  const std::uint64_t available = (*zero)["availableBytes"];
  // No disk can offer the largest 64-bit count, so this request has to come out as insufficient.
  EXPECT_FALSE((*local_ai_check_disk_space(UINT64_MAX))["sufficient"]);
  // rfind with position 0 tests for a prefix. What follows the colon is left open because it may
  // differ between systems.
  EXPECT_EQ(check_disk_space("/nonexistent-folder", 1).error().rfind("AI_PACK_DISK_CHECK_FAILED:", 0), 0u);
  EXPECT_GT(available, 0u);
}

TEST_F(Packs, LicenceNoticesFollowTheRegistryAndTheManifest) {
  auto files = sample_pack_files();
  files["licenses/apache.txt"] = "Apache text";
  // Declared in the manifest, but its name does not qualify, so it must be absent from the
  // documents below.
  files["third_party_license.txt"] = "not a licence file name";
  service.publish("basic", 3, files);
  install("basic", 3);
  // Added after installation, so the manifest has no hash for it and it is reported as unverified.
  write_file(installed("basic-3") + "/NOTICE", "undeclared notice");
  // The length is given because the text holds a zero byte: 3 + 1 + 4 = 8. Without it the string
  // would end after "bad". Such a file is listed as invalid.
  write_file(installed("basic-3") + "/COPYING.md", std::string("bad\0text", 8));
  auto notices = local_ai_license_notices();
  ASSERT_TRUE(notices) << notices.error();
  ASSERT_EQ(notices->size(), 1u);
  const Json& c = (*notices)[0];
  EXPECT_EQ(c["id"], "ai:basic-3");
  EXPECT_EQ(c["name"], "basic \u00b7 ggml-org/Test-Model-GGUF");
  EXPECT_EQ(c["version"], "3 \u00b7 llama.cpp b6937 \u00b7 Test-Model");
  EXPECT_EQ(c["provenance"], "Vantor \u00b7 models/basic-3 \u00b7 SHA-256 " +
                                 sha256_hex(read_file(installed("basic-3") + "/manifest.json")));
  // Collected in a map so that the order of the documents does not matter to the comparison.
  std::map<std::string, std::string> integrity;
  for (const auto& d : c["documents"]) integrity[d["name"]] = d["integrity"];
  EXPECT_EQ(integrity, (std::map<std::string, std::string>{{"COPYING.md", "invalid"},
                                                            {"LICENSE.txt", "verified"},
                                                            {"NOTICE", "unverified"},
                                                            {"licenses/apache.txt", "verified"}}));
  // Without its registry entry nothing is verified.
  ASSERT_TRUE(unregister_installed_pack("basic/3"));
  for (const auto& d : (*local_ai_license_notices())[0]["documents"]) EXPECT_NE(d["integrity"], "verified");
}

TEST(LicenceFileName, QualifyingNames) {
  // A file qualifies by its own name, or by lying in a licenses folder as apache.txt does. Mixed
  // case is fine in the name (Licence) but not in the extension: .md passes and .Md does not.
  for (const char* yes : {"LICENSE", "LICENSE.md", "licenses/apache.txt", "NOTICE.txt", "COPYRIGHT", "a/Licence"}) {
    EXPECT_TRUE(is_license_file_name(yes)) << yes;
  }
  for (const char* no : {"LICENSE.Md", "license.html", "third_party_license.txt", "notes.txt", "NOTIC"}) {
    EXPECT_FALSE(is_license_file_name(no)) << no;
  }
}

}  // namespace
}  // namespace nestkeep::local_ai
