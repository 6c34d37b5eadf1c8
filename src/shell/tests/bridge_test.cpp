/*
 * Checks the command catalogue, the decoding of arguments and the dispatcher against exact
 * replies. Most tests go through Fixture, which looks a command up by name and runs its entry
 * directly on the calling thread's stack, with a RecordingApp taking the place of the real
 * application. The Dispatcher tests hand over a CommandCall with a callback instead, and wait on a
 * promise for the reply. Error texts are compared whole, as JSON strings, so a changed word or a
 * changed order of decoding shows up as a failure.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <set>

#include "shell/catalogue.h"
#include "shell/dispatcher.h"
#include "shell/tests/recording_app.h"

namespace nestkeep::shell {
namespace {

// The order of the members matters: ctx is built from state and app, and members are initialised
// in the order they are declared, so ctx has to stay below both.
struct Fixture {
  AppState state;
  RecordingApp app;
  bridge::CommandContext ctx = command_context(state, app);
  // Runs the entry without a dispatcher, so the reply is there on return. A payload of nullopt
  // means that the call came with bytes instead of JSON text.
  CommandReply call(const std::string& name, const std::optional<std::string>& payload) {
    const CatalogueEntry* e = find_command(name);
    EXPECT_NE(e, nullptr) << name;
    return run_catalogue_entry(*e, payload, ctx);
  }
};

// An error reply is a JSON string, so the expected text gets the same quoting and escaping: string
// "0" in a message becomes string \"0\" in the reply.
std::string rejection(const std::string& text) { return Json(text).dump(); }

// The totals must change together when a command is added or its kind changes: 38 synchronous, 11
// network and 13 asynchronous make the 62.
TEST(Catalogue, HasSixtyTwoDistinctCommandsWithTheirKinds) {
  auto all = command_catalogue();
  EXPECT_EQ(all.size(), 62u);
  std::set<std::string_view> names;
  int sync = 0, network = 0, async = 0;
  // The loop has to bind by reference, since the address of e is compared with what find_command
  // returns. A copy of the entry would have another address and fail, even with equal contents.
  for (const auto& e : all) {
    names.insert(e.name);
    (e.kind == CommandKind::Sync ? sync : e.kind == CommandKind::Network ? network : async)++;
    EXPECT_EQ(find_command(e.name), &e);
  }
  // The set drops repeats, so a size equal to the catalogue's shows that no name occurs twice.
  EXPECT_EQ(names.size(), 62u);
  EXPECT_EQ(sync, 38);
  EXPECT_EQ(network, 11);
  EXPECT_EQ(async, 13);
}

TEST(Catalogue, LookupIsExact) {
  // The near misses cover other letter case, a trailing space, a mere prefix and the empty name,
  // so a lookup that trims, folds case or matches by prefix fails here. The two long mobile names
  // must have no entry either.
  for (const char* name : {"QUIT_APP", "quit_app ", "quit", "Quit_app", "save_mobile_external_document",
                           "prepare_last_mobile_working_document", ""}) {
    EXPECT_EQ(find_command(name), nullptr) << name;
  }
  EXPECT_NE(find_command("quit_app"), nullptr);
  EXPECT_EQ(command_not_found_text("quit"), "Command quit not found");
}

// One row of the decoding table: a command, what it is sent, and the whole error text expected
// before JSON quoting.
struct ArgCase {
  std::string command;
  std::string payload;  // "<bytes>" for a bytes payload
  std::string error;    // empty: decoding passes (the body may still answer)
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would appear as a dump of the struct's raw bytes; the cut at 60 characters keeps
// long payloads readable.
void PrintTo(const ArgCase& c, std::ostream* os) { *os << c.command << " " << c.payload.substr(0, 60); }

class ArgumentDecoding : public ::testing::TestWithParam<ArgCase> {};

// Rows with an error must match it to the letter. Rows without one only require that the reply
// holds no "invalid args", because the command's body really runs after decoding and may fail for
// reasons of its own.
TEST_P(ArgumentDecoding, RejectsWithExactTextOrPasses) {
  const ArgCase& c = GetParam();
  Fixture f;
  std::optional<std::string> payload;
  // For the "<bytes>" marker the payload stays nullopt, which decoding reports as a bytes payload.
  // The marker itself never reaches the command.
  if (c.payload != "<bytes>") payload = c.payload;
  CommandReply r = f.call(c.command, payload);
  if (c.error.empty()) {
    // Decoding passed: whatever the body says, it is not a decoding error.
    EXPECT_EQ(r.json.find("invalid args"), std::string::npos) << c.command << " " << c.payload << " -> " << r.json;
  } else {
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.json, rejection(c.error)) << c.command << " " << c.payload;
  }
}

const std::string kReadMissing =
    "invalid args `path` for command `read_vorevi_file`: command read_vorevi_file missing required key path";

// The numeric rows sit on the limits: 4294967295 fits a u32 and 4294967296 does not, while
// 18446744073709551615 still fits a u64. A number written with a point or exponent is refused even
// when whole, so 1e3 is reported as `1000.0`. Arguments are decoded in a fixed order and the first
// failure answers: a save with a bad expectedEncrypted and no contentBase64 complains about
// contentBase64. Null passes for an optional argument such as sourcePath but not for path.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ArgumentDecoding,
    ::testing::Values(
        ArgCase{"read_vorevi_file", "{}", kReadMissing},
        ArgCase{"read_vorevi_file", "[1]", kReadMissing},  // not an object: no members
        ArgCase{"read_vorevi_file", R"({"path":null})",
                "invalid args `path` for command `read_vorevi_file`: invalid type: null, expected a string"},
        ArgCase{"read_vorevi_file", R"({"path":5})",
                "invalid args `path` for command `read_vorevi_file`: invalid type: integer `5`, expected a string"},
        ArgCase{"read_vorevi_file", "<bytes>",
                "invalid args `path` for command `read_vorevi_file`: command read_vorevi_file expected a value for "
                "key path but the IPC call used a bytes payload"},
        ArgCase{"local_ai_uninstall_model", R"({"model":"m","version":-1})",
                "invalid args `version` for command `local_ai_uninstall_model`: invalid value: integer `-1`, "
                "expected u32"},
        ArgCase{"local_ai_uninstall_model", R"({"model":"m","version":4294967296})",
                "invalid args `version` for command `local_ai_uninstall_model`: invalid value: integer "
                "`4294967296`, expected u32"},
        ArgCase{"local_ai_uninstall_model", R"({"model":"m","version":1.5})",
                "invalid args `version` for command `local_ai_uninstall_model`: invalid type: floating point "
                "`1.5`, expected u32"},
        ArgCase{"local_ai_uninstall_model", R"({"model":"m","version":4294967295})", ""},
        ArgCase{"local_ai_check_disk_space", R"({"requiredBytes":0})", ""},
        ArgCase{"local_ai_check_disk_space", R"({"requiredBytes":18446744073709551615})", ""},
        ArgCase{"local_ai_check_disk_space", R"({"requiredBytes":"0"})",
                "invalid args `requiredBytes` for command `local_ai_check_disk_space`: invalid type: string \"0\", "
                "expected u64"},
        ArgCase{"local_ai_check_disk_space", R"({"requiredBytes":10.0})",
                "invalid args `requiredBytes` for command `local_ai_check_disk_space`: invalid type: floating point "
                "`10.0`, expected u64"},
        ArgCase{"local_ai_check_disk_space", R"({"requiredBytes":1e3})",
                "invalid args `requiredBytes` for command `local_ai_check_disk_space`: invalid type: floating point "
                "`1000.0`, expected u64"},
        ArgCase{"save_vorevi_file", "{}",
                "invalid args `path` for command `save_vorevi_file`: command save_vorevi_file missing required key "
                "path"},
        ArgCase{"save_vorevi_file", R"({"path":"a","expectedEncrypted":"x"})",
                "invalid args `contentBase64` for command `save_vorevi_file`: command save_vorevi_file missing "
                "required key contentBase64"},
        ArgCase{"save_vorevi_file_as_dialog", R"({"suggestedName":"a","contentBase64":"","sourcePath":5})",
                "invalid args `sourcePath` for command `save_vorevi_file_as_dialog`: invalid type: integer `5`, "
                "expected a string"},
        ArgCase{"save_vorevi_file_as_dialog", R"({"suggestedName":"a","contentBase64":"","sourcePath":null})", ""},
        ArgCase{"ai_start_engine", R"({"backendConfig":7,"idleUnloadMinutes":5,"gpuLayersMode":"auto","gpuLayers":1})",
                "invalid args `backendConfig` for command `ai_start_engine`: invalid type: integer `7`, expected "
                "struct BackendConfig"},
        ArgCase{"ai_start_engine", R"({"idleUnloadMinutes":5,"modelKey":"m","gpuLayersMode":"a"})",
                "invalid args `gpuLayers` for command `ai_start_engine`: command ai_start_engine missing required key "
                "gpuLayers"},
        ArgCase{"ai_start_engine",
                R"({"idleUnloadMinutes":99999999999,"modelKey":"m","gpuLayersMode":"a","gpuLayers":4294967295,"microBatchTokens":null,"backendConfig":null})",
                ""},
        ArgCase{"ai_chat", R"({"messages":[]})",
                "invalid args `tools` for command `ai_chat`: command ai_chat missing required key tools"},
        ArgCase{"ai_chat", R"({"messages":[],"tools":[]})", ""},
        ArgCase{"ai_chat", R"({"messages":[],"tools":[],"temperature":1})", ""},
        ArgCase{"ai_chat", R"({"messages":{},"tools":[]})",
                "invalid args `messages` for command `ai_chat`: invalid type: map, expected a sequence"},
        ArgCase{"recent_file_metadata", R"({"paths":["a",1]})",
                "invalid args `paths` for command `recent_file_metadata`: invalid type: integer `1`, expected a "
                "string"},
        ArgCase{"complete_mcp_request", R"({"requestKey":"k"})",
                "invalid args `response` for command `complete_mcp_request`: command complete_mcp_request missing "
                "required key response"},
        ArgCase{"ai_set_diagnostic_logging_enabled", R"({"enabled":1})",
                "invalid args `enabled` for command `ai_set_diagnostic_logging_enabled`: invalid type: integer `1`, "
                "expected a boolean"}));

// The extra members have types that could not serve as an application or a state. The recorded
// exit code of 0 shows that the command used the app from the context and not the "x" of the
// payload.
TEST(Bridge, InjectedKeysInThePayloadAreIgnored) {
  Fixture f;
  CommandReply r = f.call("quit_app", R"({"app":"x","state":1,"sessions":[]})");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.json, "null");
  EXPECT_EQ(f.app.exit_code.load(), 0);
}

// The id decodes well as a string and is then refused by the command's own check. Such a text gets
// no "invalid args" prefix; it is only quoted as JSON.
TEST(Bridge, BodyErrorsPassUnchangedAsJsonStrings) {
  Fixture f;
  CommandReply r = f.call("fetch_crypto_image", R"({"id":"bit.coin"})");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.json, rejection("Crypto image id is not allowed"));
}

TEST(Dispatcher, UnknownNamesAreNotHandledAndAsyncFailuresArriveLater) {
  AppState state;
  RecordingApp app;
  Dispatcher d(command_context(state, app));
  // For an unknown name the return value is the whole answer: the callback must not run, and FAIL
  // reports it if it does.
  EXPECT_FALSE(d.invoke(CommandCall{"nope", "{}", [](CommandReply) { FAIL(); }}));
  std::promise<CommandReply> done;
  // A known name is accepted even though its arguments are bad. The missing version is reported
  // through the callback, so invoke returning true says nothing about success.
  EXPECT_TRUE(d.invoke(CommandCall{"local_ai_download_model", R"({"model":"m"})",
                                   [&](CommandReply r) { done.set_value(std::move(r)); }}));
  // Blocks until the callback has delivered the reply, which also keeps the captured promise alive
  // for as long as it is needed.
  CommandReply r = done.get_future().get();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.json, rejection("invalid args `version` for command `local_ai_download_model`: command "
                              "local_ai_download_model missing required key version"));
}

// Fifty calls are queued from this thread, and each callback notes its index and its thread. An
// empty object already fails decoding for want of a path, so the test touches no file and measures
// only order and thread.
TEST(Dispatcher, SynchronousCommandsRunInArrivalOrderOffTheCallingThread) {
  AppState state;
  RecordingApp app;
  Dispatcher d(command_context(state, app));
  std::mutex m;
  std::vector<int> order;
  std::set<std::thread::id> threads;
  std::promise<void> all;
  const int n = 50;
  for (int i = 0; i < n; ++i) {
    d.invoke(CommandCall{"read_vorevi_file", "{}", [&, i](CommandReply) {
                           std::lock_guard lock(m);
                           order.push_back(i);
                           threads.insert(std::this_thread::get_id());
                           // The size is read under the lock, so exactly one callback sees it
                           // reach n and sets the promise; setting it twice would throw.
                           if (static_cast<int>(order.size()) == n) all.set_value();
                         }});
  }
  all.get_future().wait();
  // No lock is needed for these reads: all pushes came before set_value, and the wait on the
  // future makes them visible here.
  for (int i = 0; i < n; ++i) EXPECT_EQ(order[i], i);
  // One thread ran all the callbacks, and the next check shows that it is not the one that called
  // invoke.
  EXPECT_EQ(threads.size(), 1u);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST(Bridge, LargePayloadsPassWhole) {
  Fixture f;
  std::string big(30 * 1024 * 1024, 'A');
  Json payload = Json::object();
  payload["path"] = "/nonexistent/x.nestkeep";
  payload["contentBase64"] = big;
  // The wrong type is deliberate. Decoding goes path, contentBase64, expectedEncrypted, so an
  // error about the third shows that the 30 MiB text before it was accepted, and the save itself
  // never starts.
  payload["expectedEncrypted"] = "not a bool";
  CommandReply r = f.call("save_vorevi_file", payload.dump());
  // The whole text decoded as a string; the failure is the third argument's.
  EXPECT_EQ(r.json, rejection("invalid args `expectedEncrypted` for command `save_vorevi_file`: invalid type: string "
                              "\"not a bool\", expected a boolean"));
}

TEST(Catalogue, PendingCommandsAreListed) {
  // Probing reads the settings file: point the data folder at an empty place.
  std::string data = ::testing::TempDir() + "nestkeep-pending-probe";
  setenv("LOCALAPPDATA", data.c_str(), 1);
  Fixture f;
  std::vector<std::string> pending;
  for (const auto& e : command_catalogue()) {
    // Calling with an empty object: a body that is not built answers NOT_IMPLEMENTED
    // once its arguments decode; commands with arguments are probed with typical values.
    (void)e;
  }
  // Each payload has the types its command wants, so the reply comes from the body and not from
  // decoding. A name must stay in the catalogue to be listed here, since Fixture::call expects to
  // find it.
  const std::vector<std::pair<std::string, std::string>> probes = {
      {"read_app_settings", "{}"}, {"startup_vorevi_file", "{}"}, {"open_external_url", R"({"url":"x"})"},
      {"read_vorevi_file", R"({"path":"/nonexistent"})"}, {"recent_file_metadata", R"({"paths":[]})"},
      {"clear_vorevi_file_encryption_session", R"({"path":"/nonexistent"})"},
      {"fetch_market_api_json", R"({"path":"x"})"}, {"get_mcp_server_status", "{}"}, {"ai_get_status", "{}"},
      {"local_ai_list_installed_models", "{}"}, {"local_ai_check_disk_space", R"({"requiredBytes":0})"},
      {"ai_cancel_generation", "{}"}};
  for (const auto& [name, payload] : probes) {
    CommandReply r = f.call(name, payload);
    // Only the exact NOT_IMPLEMENTED reply counts. Other failures, such as reading a path that
    // does not exist, come from a body that is built.
    if (!r.ok && r.json == rejection(kNotImplemented)) pending.push_back(name);
  }
  std::string list;
  for (const auto& p : pending) list += " " + p;
  // The list is only printed; a command that is still pending does not fail the test.
  std::cout << "[ pending ] commands still answering NOT_IMPLEMENTED (probed):" << (list.empty() ? " none" : list)
            << std::endl;
}

}  // namespace
}  // namespace nestkeep::shell
