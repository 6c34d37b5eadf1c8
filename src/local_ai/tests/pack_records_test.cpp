// Pack names, relative paths, the models.json registry and the manifest rules.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "local_ai/models_index.h"
#include "local_ai/pack_manifest.h"
#include "local_ai/pack_paths.h"
#include "local_ai/runtime_config.h"
#include "pack_test_support.h"

namespace nestkeep::local_ai {
namespace {
using namespace testing;

// Checks the rules underneath the pack commands: which names and paths are allowed, where the data
// root lies, how the registry is written and read, and when a runtime configuration or manifest is
// refused. Tables pair an input with its expected value or error code. The manifest tests start
// from a valid sample and change a copy, so that the code points to the rule that was broken.
// Registry tests that touch the disk declare a DataFolder before the first call, because
// models.json lies under its root.
TEST(PackKey, FormsKeyOrRefusesBadNames) {
  EXPECT_EQ(pack_key("basic", 3).value(), "basic-3");
  // Refused are version 0, upper case, a hyphen at either end, an underscore, and a model name of
  // 65 characters.
  for (auto [model, version] : std::vector<std::pair<std::string, std::uint32_t>>{
           {"basic", 0}, {"Basic", 3}, {"-basic", 3}, {"basic-", 3}, {std::string(65, 'a'), 3}, {"ba_sic", 3}}) {
    EXPECT_EQ(pack_key(model, version).error(), "LOCAL_AI_CATALOG_TARGET_INVALID") << model << " " << version;
  }
}

TEST(PackFolderName, ParsesOnlyPackFolders) {
  struct Case {
    std::string name;
    std::optional<std::pair<std::string, std::uint32_t>> expected;
  };
  // The last hyphen separates the version, so medium-q4-2 is model medium-q4, version 2. A plus
  // sign before the digits is accepted. 4294967295 is the largest 32-bit value, and one more is
  // refused instead of wrapping to 0.
  const std::vector<Case> cases = {
      {"medium-q4-2", std::pair{std::string("medium-q4"), 2u}},
      {"basic-+3", std::pair{std::string("basic"), 3u}},
      {"basic-4294967295", std::pair{std::string("basic"), 4294967295u}},
      {"basic-0", std::nullopt},
      {"basic-", std::nullopt},
      {"basic-4294967296", std::nullopt},
      {"Basic-3", std::nullopt},
      {"basic-3a", std::nullopt},
      {"notes", std::nullopt},
      {std::string(78, 'a') + "-1", std::pair{std::string(78, 'a'), 1u}},
      {std::string(79, 'a') + "-1", std::nullopt},  // 81 bytes
  };
  for (const auto& c : cases) {
    auto parsed = parse_pack_folder_name(c.name);
    // A model name over 64 characters must be refused even where the table lists a value. The row
    // of 78 letters makes a folder name of 80 bytes, but its model part is too long.
    if (c.expected && c.expected->first.size() <= 64) {
      ASSERT_TRUE(parsed) << c.name;
      EXPECT_EQ(parsed->model, c.expected->first);
      EXPECT_EQ(parsed->version, c.expected->second);
    } else {
      EXPECT_FALSE(parsed) << c.name;
    }
  }
}

TEST(ArtifactPath, AcceptsRelativePathsOnly) {
  for (const char* ok : {"runtime/llama-server", "models/a.gguf", "a", "LICENSE.txt"}) {
    EXPECT_TRUE(validate_artifact_path(ok)) << ok;
  }
  // Covers backslashes, a drive prefix, absolute paths, empty and dot segments, characters with a
  // meaning in URLs, and control characters up to U+0085. The literals with "b" apart are split
  // because a hex escape would otherwise take the b as another digit.
  for (const char* bad : {"", "runtime\\llama-server", "C:x", "/a", "a//b", "a/./b", "../a", "../x", "a/..", "a/",
                          "a%20b", "a?b", "a#b", "a\tb", "a\x7f" "b", "a\xc2\x85" "b"}) {
    EXPECT_EQ(validate_artifact_path(bad).error(), "AI_PACK_FILE_PATH_INVALID") << bad;
  }
}

TEST(LocalAiRoot, UnusableDataFolderIsAnErrorNotATemporaryFolder) {
  DataFolder data;
  // The data folder is a file: nothing can be created below it.
  const std::string blocker = data.path + "/file";
  write_file(blocker, "x");
  setenv("LOCALAPPDATA", blocker.c_str(), 1);
  EXPECT_EQ(local_ai_root_dir().error(), "AI_PACK_STORAGE_UNAVAILABLE");
  // A relative folder would depend on the current directory, and it is refused with the same code
  // as an unusable one.
  setenv("LOCALAPPDATA", "relative/folder", 1);
  EXPECT_EQ(local_ai_root_dir().error(), "AI_PACK_STORAGE_UNAVAILABLE");
  setenv("LOCALAPPDATA", data.path.c_str(), 1);
  EXPECT_EQ(local_ai_root_dir().value(), data.root());
  struct stat st {};
  ASSERT_EQ(::stat(data.root().c_str(), &st), 0);
  // Once the call succeeds the root exists, open to its owner only.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(ModelsIndex, WritesTheExactFormAndReadsItBack) {
  DataFolder data;
  // Registered in reverse order on purpose: the file must list advanced/1 before basic/3.
  ASSERT_TRUE(register_installed_pack("basic/3", std::string(64, 'b')));
  ASSERT_TRUE(register_installed_pack("advanced/1", std::string(64, 'a')));
  const std::string text = read_file(data.root() + "/models.json");
  // The comparison is byte for byte, so it also fixes the indentation of two blanks and the
  // absence of a final newline.
  EXPECT_EQ(text, "{\n  \"schemaVersion\": \"1.0.0\",\n  \"models\": {\n    \"advanced/1\": {\n"
                  "      \"manifestSha256\": \"" + std::string(64, 'a') + "\"\n    },\n    \"basic/3\": {\n"
                  "      \"manifestSha256\": \"" + std::string(64, 'b') + "\"\n    }\n  }\n}");
  EXPECT_EQ(read_models_index().models.size(), 2u);
  EXPECT_FALSE(fs::exists(data.root() + "/models.json.tmp"));
  EXPECT_EQ(serialize_models_index({}), "{\n  \"schemaVersion\": \"1.0.0\",\n  \"models\": {}\n}");
}

TEST(ModelsIndex, DamagedOrForeignFilesReadAsEmpty) {
  const std::string hash = "\"" + std::string(64, 'a') + "\"";
  // One defect per text: another schema version, an extra key at the top or inside an entry, a
  // repeated key, no models, a number as hash, and text that is not JSON. Each one discards the
  // whole registry, with no attempt to keep the good entries.
  for (const std::string& text : std::vector<std::string>{
           "{\"schemaVersion\":\"1.0.1\",\"models\":{}}",
           "{\"schemaVersion\":\"1.0.0\",\"models\":{},\"extra\":1}",
           "{\"schemaVersion\":\"1.0.0\",\"models\":{\"basic/3\":{\"manifestSha256\":" + hash + ",\"x\":1}}}",
           "{\"schemaVersion\":\"1.0.0\",\"schemaVersion\":\"1.0.0\",\"models\":{}}",
           "{\"schemaVersion\":\"1.0.0\"}",
           "{\"schemaVersion\":\"1.0.0\",\"models\":{\"basic/3\":{\"manifestSha256\":7}}}",
           "not json",
       }) {
    EXPECT_TRUE(parse_models_index(text).models.empty()) << text;
  }
  // The positional form is accepted too: an array of schema version and models, with each entry an
  // array holding just its hash.
  EXPECT_EQ(parse_models_index("[\"1.0.0\",{\"basic/3\":[" + hash + "]}]").models.size(), 1u);
}

TEST(ModelsIndex, UnregisteringAnAbsentEntryDoesNotRewrite) {
  DataFolder data;
  ASSERT_TRUE(register_installed_pack("basic/3", std::string(64, 'b')));
  struct stat before {};
  ::stat((data.root() + "/models.json").c_str(), &before);
  ASSERT_TRUE(unregister_installed_pack("medium/1"));
  struct stat after {};
  ::stat((data.root() + "/models.json").c_str(), &after);
  // A file replaced by renaming a new one over it gets another inode. The same inode before and
  // after shows that models.json was not replaced.
  EXPECT_EQ(before.st_ino, after.st_ino);
  ASSERT_TRUE(unregister_installed_pack("basic/3"));
  EXPECT_TRUE(read_models_index().models.empty());
}

TEST(RuntimeConfig, BuiltInBudgetsLoadAndBrokenOnesAreRefused) {
  ASSERT_TRUE(load_ai_runtime_config());
  EXPECT_EQ(load_ai_runtime_config()->context_tokens, 32768u);
  // Pins the exact length of the built-in text, so even a change of blanks in it shows up here.
  EXPECT_EQ(kBuiltInRuntimeConfig.size(), 259u);
  std::string two_slots(kBuiltInRuntimeConfig);
  // 18 is the length of the text being replaced. If the built-in text were spelled differently,
  // find would return npos and replace would throw.
  two_slots.replace(two_slots.find("\"parallelSlots\": 1"), 18, "\"parallelSlots\": 2");
  EXPECT_EQ(parse_ai_runtime_config(two_slots).error(), "AI_RUNTIME_CONFIG_INVALID");
}

// --- Manifest rules ---------------------------------------------------------

VantorLocalAiManifest manifest_of(const Json& j) {
  // Only reads the record and does not apply validate_manifest. EXPECT is used because ASSERT
  // cannot stand in a function that returns a value; after a failed read the caller gets an empty
  // manifest.
  auto m = read_manifest_record(j);
  EXPECT_TRUE(m);
  return m.value_or(VantorLocalAiManifest{});
}

// Builds a variant of the manifest without the dropped paths and with the extra ones, each counted
// as 5 bytes. The download total is summed again, because a stale total would bring up the size
// error in place of the rule under test. Only artifacts already in the manifest can be dropped, so
// an added path may reuse a dropped one.
Json with_artifacts(Json m, const std::vector<std::pair<std::string, std::string>>& extra,
                    const std::vector<std::string>& drop = {}) {
  Json arts = Json::array();
  std::uint64_t total = 0;
  for (const auto& a : m["artifacts"]) {
    if (std::find(drop.begin(), drop.end(), a["path"].get<std::string>()) != drop.end()) continue;
    arts.push_back(a);
    total += a["sizeBytes"].get<std::uint64_t>();
  }
  for (const auto& [path, media] : extra) {
    arts.push_back({{"mediaType", media}, {"path", path}, {"sha256", std::string(64, 'c')}, {"sizeBytes", 5}});
    total += 5;
  }
  m["artifacts"] = arts;
  m["sizes"]["downloadBytes"] = total;
  return m;
}

TEST(Manifest, ValidationAnswersTheFirstFailure) {
  const Json good = sample_manifest("basic", 3, sample_pack_files());
  ASSERT_TRUE(validate_manifest(manifest_of(good)));
  struct Case {
    std::string name;
    Json manifest;
    std::string code;
  };
  std::vector<Case> cases;
  // The change is applied to a copy, so good stays valid for the next case.
  auto edit = [&](std::string name, auto f, std::string code) {
    Json m = good;
    f(m);
    cases.push_back({std::move(name), m, std::move(code)});
  };
  edit("required below installed", [](Json& m) { m["sizes"]["requiredDiskBytes"] = 1; }, "AI_PACK_INCOMPATIBLE");
  edit("context 4095", [](Json& m) { m["llm"]["contextLength"] = 4095; }, "AI_PACK_INCOMPATIBLE");
  edit("runtime id", [](Json& m) { m["runtime"]["id"] = "llama-cpp"; }, "AI_PACK_INCOMPATIBLE");
  edit("platform case", [](Json& m) { m["platform"] = "Linux"; }, "AI_PACK_INCOMPATIBLE");
  edit("no artifacts", [](Json& m) { m["artifacts"] = Json::array(); }, "AI_PACK_INCOMPATIBLE");
  // U+3000 is the ideographic space, so a licence made up of Unicode blanks counts as blank too.
  edit("blank licence", [](Json& m) { m["llm"]["license"] = " \u3000"; }, "AI_PACK_INCOMPATIBLE");
  edit("upper-case hash", [](Json& m) { m["artifacts"][0]["sha256"] = std::string(64, 'A'); }, "AI_PACK_FILE_INVALID");
  edit("media type case", [](Json& m) { m["artifacts"][0]["mediaType"] = "Application/JSON"; },
       "AI_PACK_FILE_INVALID");
  edit("path ../x", [](Json& m) { m["artifacts"][0]["path"] = "../x"; }, "AI_PACK_FILE_PATH_INVALID");
  // Lowering the declared total by one makes the sum of the artifacts one more than it.
  edit("sum one more", [](Json& m) { m["sizes"]["downloadBytes"] = m["sizes"]["downloadBytes"].get<int>() - 1; },
       "LOCAL_AI_PACKAGE_SIZE_INVALID");
  // 64 GiB is 68,719,476,736 bytes, and this is one more. The total is wrong as well, but the
  // check of the single file answers first.
  edit("size over 64 GiB", [](Json& m) { m["artifacts"][0]["sizeBytes"] = 68719476737ull; }, "AI_PACK_FILE_INVALID");
  cases.push_back({"duplicate path", with_artifacts(good, {{"LICENSE.txt", "text/plain"}}), "AI_PACK_FILE_INVALID"});
  cases.push_back({"no provenance", with_artifacts(good, {}, {"provenance.json"}), "AI_PACK_REQUIRED_FILE_MISSING"});
  // Drops provenance.json and adds it back as text/plain: the right path with the wrong media type
  // counts as missing.
  cases.push_back({"provenance not json",
                   with_artifacts(with_artifacts(good, {}, {"provenance.json"}), {{"provenance.json", "text/plain"}}),
                   "AI_PACK_REQUIRED_FILE_MISSING"});
  // The sample already holds a model and a projector, both ending in .gguf. The projector is told
  // apart by its name, so b.gguf makes two models and not three.
  cases.push_back({"two models", with_artifacts(good, {{"b.gguf", "application/octet-stream"}}),
                   "AI_PACK_FILE_AMBIGUOUS"});
  cases.push_back({"two servers (case) before a missing model",
                   with_artifacts(good, {{"Runtime/llama-server", "application/octet-stream"}},
                                  {"models/model-q4.gguf"}),
                   "AI_PACK_FILE_AMBIGUOUS"});
  // The .gguf ending is matched in lower case only, unlike the server name, where case does not
  // matter.
  cases.push_back({"upper-case GGUF is no model",
                   with_artifacts(good, {{"model.GGUF", "application/octet-stream"}}, {"models/model-q4.gguf"}),
                   "AI_PACK_REQUIRED_FILE_MISSING"});
  for (const auto& c : cases) {
    EXPECT_EQ(validate_manifest(manifest_of(c.manifest)).error(), c.code) << c.name;
  }
}

TEST(Manifest, RequiredFilesAreFoundByTheirRules) {
  // Moves the server and the projector to names with other capitals, and the projector to another
  // folder as well. Both must still be found, and the paths must keep the spelling of the
  // manifest.
  Json m = with_artifacts(sample_manifest("basic", 3, sample_pack_files()),
                          {{"Runtime/Llama-Server", "application/octet-stream"},
                           {"x/MMProj-f16.gguf", "application/octet-stream"}},
                          {"runtime/llama-server", "models/mmproj-f16.gguf"});
  auto pack = describe_pack(manifest_of(m));
  ASSERT_TRUE(pack) << pack.error();
  EXPECT_EQ(pack->server_path, "Runtime/Llama-Server");
  EXPECT_EQ(pack->projector_path, "x/MMProj-f16.gguf");
  EXPECT_EQ(pack->model_path, "models/model-q4.gguf");
  EXPECT_EQ(model_display_name(*pack), "Basic \u2013 Test-Model-GGUF");
  // An id without a slash has no owner to drop and is shown whole.
  pack->model_id = "plain";
  EXPECT_EQ(model_display_name(*pack), "Basic \u2013 plain");
  pack->files[0].sha256 = std::string(64, 'F');  // either case is accepted here
  EXPECT_TRUE(check_pack_compatibility(*pack, "basic/3"));
  // The key must name the pack's own model and version, so basic/4 is refused for a pack that says
  // basic/3.
  EXPECT_EQ(check_pack_compatibility(*pack, "basic/4").error(), "AI_PACK_INCOMPATIBLE");
}

TEST(Manifest, StrictReadingRefusesUnknownRepeatedOrMistypedKeys) {
  const Json good = sample_manifest("basic", 3, sample_pack_files());
  EXPECT_TRUE(parse_manifest_bytes(good.dump()));
  // Unknown keys are refused at each level, as is a missing one. The last two edits keep the key
  // but not the type: 1.0 is not taken for an integer, and a version cannot be negative.
  for (auto f : std::vector<std::function<void(Json&)>>{
           [](Json& m) { m["backend"] = "cuda"; },
           [](Json& m) { m["llm"]["extra"] = 1; },
           [](Json& m) { m["artifacts"][0]["note"] = "x"; },
           [](Json& m) { m.erase("qualificationDocument"); },
           [](Json& m) { m["artifacts"][0]["sizeBytes"] = 1.0; },
           [](Json& m) { m["version"] = -1; },
       }) {
    Json m = good;
    f(m);
    EXPECT_FALSE(parse_manifest_bytes(m.dump())) << m.dump().substr(0, 80);
  }
  std::string repeated = good.dump();
  // Position 1 is just after the opening brace. The second model key is put into the text because
  // a Json object cannot hold a key twice. Its value equals the first, so the repetition alone
  // causes the refusal.
  repeated.insert(1, "\"model\":\"basic\",");
  EXPECT_FALSE(parse_manifest_bytes(repeated));
}

}  // namespace
}  // namespace nestkeep::local_ai
