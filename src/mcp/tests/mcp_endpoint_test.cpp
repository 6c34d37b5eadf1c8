// The endpoint over real loopback connections: request checks, JSON-RPC
// answers, forwarding to the page, the token, the client registry and the log.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>

#include <atomic>
#include <set>
#include <thread>

#include "mcp/mcp_clients.h"
#include "mcp/mcp_jsonrpc.h"
#include "mcp/mcp_log.h"
#include "mcp/mcp_token.h"
#include "mcp_test_support.h"

namespace nestkeep::mcp {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

class EndpointTest : public ::testing::Test {
 protected:
  // Short limits for the whole suite. Tests that need others overwrite them before start(), so
  // that the endpoint runs under them from its first connection.
  void SetUp() override {
    state->timings.read_timeout = 300ms;
    state->timings.forward_timeout = 2s;
  }
  // Disabling comes first so that no new connection is taken while the loop waits for the open
  // ones. The wait is needed because page and data are plain members and are destroyed right after
  // this returns, while a connection still being served may use them.
  void TearDown() override {
    (void)configure_mcp(page, config(false), *state);
    // The 20 s limit keeps a connection that never ends from hanging the whole test run.
    for (const auto end = std::chrono::steady_clock::now() + 20s; state->open_connections.load() > 0 && std::chrono::steady_clock::now() < end;) {
      std::this_thread::sleep_for(10ms);
    }
  }

  // A failed configuration marks the test as failed and yields a null Json, so callers can go on.
  // The port in the status is null while nothing is listening; port then keeps its earlier value.
  Json start(McpConfig c = config(true)) {
    auto status = configure_mcp(page, c, *state);
    EXPECT_TRUE(status) << status.error();
    if (status && status->at("port").is_number()) port = status->at("port").get<std::uint16_t>();
    return status ? *status : Json();
  }
  // Read from the file on each call, so after a renewal it gives the new token; a test that needs
  // the old one must save it beforehand.
  std::string token() { return read_text(data.token_file()); }
  // Host comes first and Authorization second; the test that sends its head in two pieces relies
  // on this order when it cuts the request.
  std::vector<std::string> good_headers() {
    return {"Host: 127.0.0.1:" + std::to_string(port), "Authorization: Bearer " + token(),
            "Content-Type: application/json"};
  }
  // Extra headers are added after the good ones and do not replace them. A test that needs a wrong
  // or absent header builds its own list for post() instead.
  RawAnswer call(const std::string& body, std::vector<std::string> extra = {}) {
    auto headers = good_headers();
    headers.insert(headers.end(), extra.begin(), extra.end());
    return send_raw(port, post(body, headers));
  }
  // Answers every forwarded request with `reply` from another thread, as the page does.
  void page_answers(Json reply) {
    // Assigning the handler replaces the earlier one, so a test can call this again to change the
    // reply between requests.
    page.on_request = [this, reply](const Json& payload) {
      // The key is copied out of the payload while the handler is still running; the payload is a
      // reference that the detached thread must not depend on.
      std::thread([this, reply, key = payload["requestKey"].get<std::string>()] {
        (void)complete_mcp_request(key, reply, *state);
      }).detach();
    };
  }
  // Every line is parsed, so a log line that is not valid JSON throws and fails the test. Lines
  // keep their order within one file; the order of several files is whatever the directory
  // iteration gives.
  std::vector<nlohmann::json> log_lines() {
    std::vector<nlohmann::json> out;
    // With logging disabled the folder may not exist, and iterating over a missing folder would
    // throw. No folder therefore counts as no lines.
    if (!fs::exists(data.log_dir())) return out;
    for (const auto& entry : fs::directory_iterator(data.log_dir())) {
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    }
    return out;
  }

  // Declared first and so destroyed last: the folder outlives the page and this fixture's hold on
  // the state.
  DataFolder data;
  PageStandIn page;
  std::shared_ptr<McpServerState> state = new_mcp_server_state();
  std::uint16_t port = 0;
};

TEST_F(EndpointTest, FirstConfigurationCreatesAPrivateTokenFileEvenWhenDisabled) {
  Json status = start(config(false));
  // The whole status is compared as text, which also fixes the order of its keys. A disabled
  // server reports null for endpoint, port and error code instead of leaving them out.
  EXPECT_EQ(status.dump(),
            R"({"available":true,"running":false,"endpoint":null,"port":null,"supportedProtocolVersion":"2026-07-28","activeClients":[],"errorCode":null})");
  const std::string t = token();
  // 43 characters is the length of 32 bytes in unpadded base64url: 256 bits at 6 per character is
  // 42.67, rounded up. The next check limits the token to that alphabet.
  EXPECT_EQ(t.size(), 43u);
  EXPECT_EQ(t.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
  // Equality, not a test for single bits: any right for group or others fails here. The mask keeps
  // just the nine read, write and execute bits.
  EXPECT_EQ(fs::status(data.token_file()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(data.app_dir()).permissions() & fs::perms::all, fs::perms::owner_all);
  // The status goes to the page, so it must not carry the token.
  EXPECT_EQ(status.dump().find(t), std::string::npos);
}

// A stored token survives if it is long enough once the line end is cut off: 40 characters are
// kept, 31 are replaced by a new token of 43.
TEST_F(EndpointTest, StoredTokenIsTrimmedAndRewrittenAndAShortOneIsReplaced) {
  const std::string forty(40, 'k');
  write_text(data.token_file(), forty + "\r\n");
  // The expected text has no line end, so this checks the file as rewritten and not just the value
  // in memory.
  start(config(false));
  EXPECT_EQ(token(), forty);

  // No folder is passed to configure_mcp below, so this part relies on the newly made DataFolder
  // being the one in use. The new state keeps the token already held in the fixture's state out of
  // the result.
  DataFolder other;
  auto fresh = new_mcp_server_state();
  write_text(other.token_file(), std::string(31, 'k'));
  ASSERT_TRUE(configure_mcp(page, config(false), *fresh));
  EXPECT_EQ(read_text(other.token_file()).size(), 43u);
}

// The checks of one request, in their order, with the exact answers.
TEST_F(EndpointTest, RequestChecksAnswerAsDocumented) {
  start();
  const std::string host = "Host: 127.0.0.1:" + std::to_string(port);
  const std::string auth = "Authorization: Bearer " + token();
  const std::string json = "Content-Type: application/json";
  const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
  struct Case {
    const char* name;
    std::string request;
    int status;
    std::string body;
  };
  // A refused row is valid except for what its name says, so its status points to a single check.
  // The first row breaks several rules at once, being a GET with no token, and still gets 404: the
  // path is judged before the method and the token. The last row shows what is tolerated: another
  // port in Host, any letter case in header names and host, and a charset after the media type.
  const Case cases[] = {
      {"root path, no token", "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n", 404, R"({"error":"Not Found"})"},
      {"trailing slash", post(ping, {host, auth, json}, "/mcp/"), 404, R"({"error":"Not Found"})"},
      {"query string", post(ping, {host, auth, json}, "/mcp?x=1"), 404, R"({"error":"Not Found"})"},
      {"foreign host", post(ping, {"Host: localhost.example", auth, json}), 403, R"({"error":"invalid_local_origin"})"},
      {"no host", post(ping, {auth, json}), 403, R"({"error":"invalid_local_origin"})"},
      {"ipv6 host", post(ping, {"Host: [::1]:80", auth, json}), 403, R"({"error":"invalid_local_origin"})"},
      {"origin null", post(ping, {host, "Origin: null", auth, json}), 403, R"({"error":"invalid_local_origin"})"},
      {"lower-case scheme", post(ping, {host, "Authorization: bearer " + token(), json}), 401,
       R"({"error":"unauthorized"})"},
      {"token one longer", post(ping, {host, auth + "x", json}), 401, R"({"error":"unauthorized"})"},
      {"no token", post(ping, {host, json}), 401, R"({"error":"unauthorized"})"},
      {"GET with token", post("", {host, auth, json}, "/mcp", "GET"), 405, R"({"error":"Method Not Allowed"})"},
      {"lower-case post", post(ping, {host, auth, json}, "/mcp", "post"), 405, R"({"error":"Method Not Allowed"})"},
      {"text/plain", post(ping, {host, auth, "Content-Type: text/plain"}), 415, R"({"error":"Unsupported Media Type"})"},
      {"LOCALHOST with port, app origin, upper-case header names",
       post(ping, {"HOST: LOCALHOST:1", "Origin: nestkeep://localhost", "AUTHORIZATION: Bearer " + token(),
                   "Content-Type: application/json; charset=utf-8"}),
       200, R"({"id":1,"jsonrpc":"2.0","result":{}})"},
  };
  for (const auto& c : cases) {
    RawAnswer a = send_raw(port, c.request);
    EXPECT_EQ(a.status, c.status) << c.name;
    EXPECT_EQ(a.body, c.body) << c.name;
    // Even a successful answer ends its connection, so a client needs a new one for each request.
    EXPECT_NE(a.head.find("Connection: close\r\n"), std::string::npos) << c.name;
    // Compares two truth values: the challenge header must be there on a 401 and must be absent on
    // any other status.
    EXPECT_EQ(a.head.find("WWW-Authenticate") != std::string::npos, c.status == 401) << c.name;
  }
  // The loop looks just for the header's name; this checks its full value once.
  RawAnswer refused = send_raw(port, post(ping, {host, json}));
  EXPECT_NE(refused.head.find("WWW-Authenticate: Bearer realm=\"Nestkeep MCP\"\r\n"), std::string::npos);
}

TEST_F(EndpointTest, JsonRpcAnswersOfTheBackEnd) {
  start();
  struct Case {
    std::string body;
    int status;
    std::string answer;
  };
  // Keys in the answers come in alphabetical order, so the protocol version sits between two fixed
  // fragments. An expected result is built as server, then the quoted version, then info.
  const std::string server = R"("capabilities":{"tools":{"listChanged":false}},"protocolVersion":)";
  const std::string info = R"(,"serverInfo":{"name":"nestkeep","version":"1.7.6"})";
  // The version 2026-07-28 is echoed by initialize, while 2025-06-18 or no version at all gets
  // 2025-11-25. What decides between answer and silence is whether an id is present: a null id is
  // answered, a missing one gives 202 with an empty body, and so does the bare number 42. An array
  // is refused even when it holds a single valid ping. JSON-RPC errors travel with HTTP status
  // 200.
  const Case cases[] = {
      {R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18"}})", 200,
       R"({"id":1,"jsonrpc":"2.0","result":{)" + server + R"("2025-11-25")" + info + "}}"},
      {R"({"jsonrpc":"2.0","id":"a","method":"initialize","params":{"protocolVersion":"2026-07-28"}})", 200,
       R"({"id":"a","jsonrpc":"2.0","result":{)" + server + R"("2026-07-28")" + info + "}}"},
      {R"({"jsonrpc":"2.0","id":2,"method":"initialize"})", 200,
       R"({"id":2,"jsonrpc":"2.0","result":{)" + server + R"("2025-11-25")" + info + "}}"},
      {R"({"jsonrpc":"2.0","id":3,"method":"server/discover"})", 200,
       R"({"id":3,"jsonrpc":"2.0","result":{)" + server + R"("2026-07-28")" + info + "}}"},
      {R"({"jsonrpc":"2.0","id":null,"method":"ping"})", 200, R"({"id":null,"jsonrpc":"2.0","result":{}})"},
      {R"({"jsonrpc":"2.0","id":4,"method":"resources/list"})", 200,
       R"({"error":{"code":-32601,"message":"Method not found"},"id":4,"jsonrpc":"2.0"})"},
      {R"({"jsonrpc":"2.0","id":5,"method":7})", 200,
       R"({"error":{"code":-32601,"message":"Method not found"},"id":5,"jsonrpc":"2.0"})"},
      {R"({"jsonrpc":"2.0","method":"tools/list"})", 202, ""},
      {R"([{"jsonrpc":"2.0","id":1,"method":"ping"}])", 200,
       R"({"error":{"code":-32600,"message":"Invalid Request"},"id":null,"jsonrpc":"2.0"})"},
      {"[]", 200, R"({"error":{"code":-32600,"message":"Invalid Request"},"id":null,"jsonrpc":"2.0"})"},
      {"42", 202, ""},
      {"{not json", 200, R"({"error":{"code":-32700,"message":"Parse error"},"id":null,"jsonrpc":"2.0"})"},
      {"", 200, R"({"error":{"code":-32700,"message":"Parse error"},"id":null,"jsonrpc":"2.0"})"},
  };
  for (const auto& c : cases) {
    RawAnswer a = call(c.body);
    EXPECT_EQ(a.status, c.status) << c.body;
    EXPECT_EQ(a.body, c.answer) << c.body;
  }
  // The check covers the other rows too: initialize, server/discover, ping and unknown methods are
  // all answered without asking the page.
  EXPECT_TRUE(page.recorded().empty()) << "a notification is never forwarded";
}

// Nesting from outside is refused before a value is built: the process
// lives and answers, and the page never sees such a request.
TEST_F(EndpointTest, DeeplyNestedRequestsAreParseErrors) {
  start();
  // The page is ready to reply, so a request that got through by mistake would bring back a result
  // at once instead of ending in a time-out.
  page_answers(Json{{"result", Json::object()}});
  // Gives that many arrays inside one another, the innermost empty: nested(2) is "[[]]".
  const auto nested = [](std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  const std::string parse_error = R"({"error":{"code":-32700,"message":"Parse error"},"id":null,"jsonrpc":"2.0"})";
  struct Case {
    std::string body;
    std::string answer;
  };
  // The request object itself counts as a level. With nested(126) in params the depth is 1 + 126 =
  // 127, which is read; nested(127) makes 128 and is refused. A refusal carries a null id even
  // where the request has id 1, because no value was built to take it from.
  const Case cases[] = {
      {R"({"jsonrpc":"2.0","method":"ping","id":)" + nested(100'000) + "}", parse_error},
      {R"({"jsonrpc":"2.0","method":"tools/list","id":1,"params":)" + nested(100'000) + "}", parse_error},
      {R"({"jsonrpc":"2.0","method":"tools/call","id":1,"params":{"name":"x","arguments":)" + nested(200'000) + "}}",
       parse_error},
      // 127 levels in all are read; the request is answered as usual.
      {R"({"jsonrpc":"2.0","method":"ping","id":1,"params":)" + nested(126) + "}",
       R"({"id":1,"jsonrpc":"2.0","result":{}})"},
      {R"({"jsonrpc":"2.0","method":"ping","id":1,"params":)" + nested(127) + "}", parse_error},
      // Brackets inside strings do not count.
      {R"({"jsonrpc":"2.0","method":"ping","id":")" + std::string(1'000, '[') + R"("})",
       R"({"id":")" + std::string(1'000, '[') + R"(","jsonrpc":"2.0","result":{}})"},
  };
  for (const auto& c : cases) {
    RawAnswer a = call(c.body);
    // The bodies run to 400,000 characters; the first 60 are enough to tell the rows apart in a
    // failure message.
    EXPECT_EQ(a.status, 200) << c.body.substr(0, 60);
    EXPECT_EQ(a.body, c.answer) << c.body.substr(0, 60);
  }
  EXPECT_TRUE(page.recorded().empty());
  EXPECT_EQ(call(R"({"jsonrpc":"2.0","id":9,"method":"ping"})").body, R"({"id":9,"jsonrpc":"2.0","result":{}})");
}

TEST_F(EndpointTest, SilentClientGetsReadFailedWhileOthersAreServed) {
  start();
  // Connected before the ping is sent and left without a byte, so the ping has to be served beside
  // it.
  auto silent = platform::connect_to_loopback(port, 1s);
  ASSERT_TRUE(silent);
  RawAnswer other = call(R"({"jsonrpc":"2.0","id":1,"method":"ping"})");
  EXPECT_EQ(other.status, 200);
  // The fixture's read time-out of 300 ms is what ends this connection. The 5 s here merely limit
  // how long the test waits for it.
  auto read = platform::read_to_end(silent->get(), std::chrono::steady_clock::now() + 5s, 1 << 16);
  EXPECT_NE(read.bytes.find("HTTP/1.1 400 Bad Request\r\n"), std::string::npos);
  EXPECT_NE(read.bytes.find(R"({"error":"request_read_failed"})"), std::string::npos);
}

// Connections that never show a token do not hold back one that does: with
// fewer request workers than silent and slow clients, a ping is answered
// while all of them are still unanswered.
TEST_F(EndpointTest, ClientsWithoutATokenDoNotHoldBackOneWithIt) {
  // Their read time-out is far off: only a ping held back by them meets it.
  state->timings.read_timeout = 10s;
  // Two places against twelve clients: if a connection took one of them before showing a token,
  // the ping below would find none free. It has to be set before start().
  state->timings.max_connections = 2;
  start();
  std::vector<platform::UniqueFd> flood;
  for (int i = 0; i < 12; ++i) {
    auto c = platform::connect_to_loopback(port, 1s);
    ASSERT_TRUE(c);
    // Odd numbers send part of a head and even ones send nothing, so six connections of each kind
    // are waiting at once.
    if (i % 2 == 1) {
      // A slow head: the request line and a header line, never its end.
      ASSERT_TRUE(platform::write_all(c->get(), "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\n",
                                      std::chrono::steady_clock::now() + 1s));
    }
    flood.push_back(std::move(*c));
  }
  std::this_thread::sleep_for(100ms);  // every one of them accepted and waiting
  RawAnswer ping = call(R"({"jsonrpc":"2.0","id":1,"method":"ping"})");
  EXPECT_EQ(ping.body, R"({"id":1,"jsonrpc":"2.0","result":{}})");
  char byte;
  for (const auto& c : flood) {
    // Here timed_out is the good outcome: the connection is still open and nothing has arrived on
    // it. As the ping already has its answer, this proves the order of the two.
    EXPECT_EQ(platform::read_available(c.get(), &byte, 1).end, platform::SomeEnd::timed_out)
        << "a client without a token was answered before the ping";
  }
  // They are still answered in the end, with their read codes.
  for (const auto& c : flood) {
    // The limit of 40 s lies well past the 10 s read time-out, so a busy machine does not turn a
    // late answer into a failure.
    auto read = platform::read_to_end(c.get(), std::chrono::steady_clock::now() + 40s, 1 << 16);
    EXPECT_NE(read.bytes.find(R"({"error":"request_read_failed"})"), std::string::npos) << read.bytes;
  }
}

// The heads in reading are bounded by the process's descriptors (a quarter
// of them): past that the oldest connection is closed unanswered, so a flood
// larger than the bound still cannot keep a client with the token out, and
// the rest of the application keeps descriptors to work with.
TEST_F(EndpointTest, AFloodBeyondTheBoundClosesTheOldestAndStillLetsAPingThrough) {
  // The limit applies to the whole process, so the old value is kept and put back at the end for
  // the tests that follow.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  std::size_t used = 0;
  // Counts the descriptors open now, including the one that this iteration itself holds.
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) used += entry.is_symlink() ? 1 : 0;
  // Just the soft limit is lowered. The hard limit stays as it is, since a process without
  // privileges could not raise it again afterwards.
  rlimit lowered = saved;
  // With 10 descriptors in use the limit becomes 210 and a quarter of it is 52. Both ends of a
  // connection live in this process: 120 client ends and about 52 server ends still fit into the
  // 200 spare ones.
  lowered.rlim_cur = used + 200;  // room for about 50 heads in reading
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  state->timings.read_timeout = 20s;  // far off: the ping must come first
  // Started after the limit was lowered, so the endpoint never works with a bound taken from the
  // larger one.
  start();
  std::vector<platform::UniqueFd> flood;
  for (int i = 0; i < 120; ++i) {
    auto c = platform::connect_to_loopback(port, 1s);
    ASSERT_TRUE(c);
    flood.push_back(std::move(*c));
  }
  std::this_thread::sleep_for(200ms);
  RawAnswer ping = call(R"({"jsonrpc":"2.0","id":1,"method":"ping"})");
  EXPECT_EQ(ping.body, R"({"id":1,"jsonrpc":"2.0","result":{}})");
  int closed = 0;
  char byte;
  for (const auto& c : flood) {
    // Three outcomes are told apart: closed means dropped to make room, timed_out means its head
    // is still being read, and data means it was answered too early.
    const auto end = platform::read_available(c.get(), &byte, 1).end;
    EXPECT_NE(end, platform::SomeEnd::data) << "a client without a token was answered before the ping";
    closed += end == platform::SomeEnd::closed ? 1 : 0;
  }
  // With a limit of 210 at most 52 connections can still be in reading, so at least 120 - 52 = 68
  // must have been closed. It is a lower bound because the ping's own connection needs a place as
  // well.
  EXPECT_GE(closed, 120 - static_cast<int>(lowered.rlim_cur / 4)) << "the oldest heads were closed";
  flood.clear();
  setrlimit(RLIMIT_NOFILE, &saved);
}

// When the heads in reading reach their bound, connections that have sent
// nothing are closed first: a client whose head arrives in two pieces
// (older than the whole idle flood) is still answered.
TEST_F(EndpointTest, AtTheBoundIdleConnectionsAreClosedBeforeOneThatHasSentPartOfItsHead) {
  // The limit is lowered in the same way as in the test before, and again restored on the last
  // line.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  std::size_t used = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) used += entry.is_symlink() ? 1 : 0;
  rlimit lowered = saved;
  lowered.rlim_cur = used + 200;  // room for about 50 heads in reading
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  // Long enough for both pauses and the 120 connections that come between the two pieces; a lost
  // client then points to the bound and not to the read time-out.
  state->timings.read_timeout = 3s;
  start();
  const std::string body = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
  // Built after start(), since the headers need the real port and the token.
  const std::string request = post(body, good_headers());
  // The cut falls right after the Host line: the first piece shows that the client has begun, but
  // neither its token nor the end of its head.
  const std::size_t half = request.find("Authorization");
  auto client = platform::connect_to_loopback(port, 1s);
  ASSERT_TRUE(client);
  ASSERT_TRUE(platform::write_all(client->get(), request.substr(0, half), std::chrono::steady_clock::now() + 1s));
  std::this_thread::sleep_for(100ms);  // its first piece read
  std::vector<platform::UniqueFd> flood;
  for (int i = 0; i < 120; ++i) {
    auto c = platform::connect_to_loopback(port, 1s);
    ASSERT_TRUE(c);
    flood.push_back(std::move(*c));
  }
  std::this_thread::sleep_for(200ms);  // all accepted, the bound passed
  // By now this is the oldest connection of all. If age alone decided, it would have been closed
  // during the flood and its second piece would go unanswered.
  ASSERT_TRUE(platform::write_all(client->get(), request.substr(half), std::chrono::steady_clock::now() + 1s));
  auto answer = platform::read_to_end(client->get(), std::chrono::steady_clock::now() + 10s, 1 << 16);
  EXPECT_NE(answer.bytes.find(R"({"id":1,"jsonrpc":"2.0","result":{}})"), std::string::npos) << answer.bytes;
  flood.clear();
  setrlimit(RLIMIT_NOFILE, &saved);
}

// A refused client that keeps sending a byte now and then after its answer
// is closed at once: eight of them (as many as the refusal workers) do not
// keep a ninth client from its answer.
TEST_F(EndpointTest, RefusedClientsThatKeepSendingDoNotHoldTheRefusalWorkers) {
  start();
  // A correct host without a token, which is refused with 401.
  const std::string refused = post("{}", {"Host: 127.0.0.1"});
  std::vector<platform::UniqueFd> holders;
  for (int i = 0; i < 8; ++i) {
    auto c = platform::connect_to_loopback(port, 1s);
    ASSERT_TRUE(c);
    ASSERT_TRUE(platform::write_all(c->get(), refused, std::chrono::steady_clock::now() + 1s));
    holders.push_back(std::move(*c));
  }
  // Shared between this thread and the sender, which looks at it before each round.
  std::atomic<bool> answered{false};
  std::atomic<int> still_sending{0};
  std::thread trickle([&] {
    // A byte every 200 ms on each until the ninth client has its answer or
    // has given up (send_raw waits 20 s at most).
    while (!answered.load()) {
      // MSG_NOSIGNAL matters because writing to a connection that the server has closed would
      // otherwise raise SIGPIPE and end the test process. MSG_DONTWAIT keeps one full buffer from
      // stalling the other holders. The result is ignored because failures are expected once the
      // connections are closed.
      for (const auto& c : holders) (void)::send(c.get(), "x", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      std::this_thread::sleep_for(200ms);
    }
  });
  std::this_thread::sleep_for(300ms);  // each holder answered and trickling
  RawAnswer ninth = send_raw(port, refused);
  // The flag must be set before the join or the sender would loop forever. The checks follow the
  // join, so holders is no longer in use by the other thread when they read from it.
  answered = true;
  trickle.join();
  EXPECT_EQ(ninth.status, 401);
  for (const auto& c : holders) {
    auto read = platform::read_to_end(c.get(), std::chrono::steady_clock::now() + 20s, 1 << 16);
    EXPECT_NE(read.bytes.find("HTTP/1.1 401 Unauthorized\r\n"), std::string::npos);
    EXPECT_NE(read.bytes.find("Connection: close\r\n"), std::string::npos);
    // A read that runs into its 20 s limit means that the server never closed that connection,
    // although its answer had been sent.
    still_sending += read.end == platform::ReadEnd::timed_out ? 1 : 0;
  }
  EXPECT_EQ(still_sending.load(), 0) << "refused connections left open";
}

TEST_F(EndpointTest, ReadCodesOfMalformedRequests) {
  start();
  // Needed by the last row alone: a body is read only once the token has been accepted, so without
  // it that row would get 401 and not a read code.
  const std::string auth = "Authorization: Bearer " + token();
  struct Case {
    std::string request;
    // Passed on to send_raw and set for the rows whose request breaks off, which expect
    // request_incomplete. A client that merely falls silent gets request_read_failed instead, as
    // the test with the silent client shows.
    bool close;
    std::string code;
  };
  // Most rows carry no token and still get 400, so faults in the head are reported before the
  // token is checked. That includes the size: a declared length of 2,000,000 is refused without a
  // byte of the body. A header line without a colon and a header value with a byte outside ASCII
  // have separate codes, invalid_header and invalid_headers.
  const Case cases[] = {
      {"\r\n\r\n", false, "missing_request_line"},
      {"POST\r\nHost: localhost\r\n\r\n", false, "missing_path"},
      {"POST /mcp HTTP/1.1\r\nHost localhost\r\n\r\n", false, "invalid_header"},
      {"POST /mcp HTTP/1.1\r\nHost: \xff\r\n\r\n", false, "invalid_headers"},
      {"POST /mcp HTTP/1.1\r\nHost: localhost\r\nContent-Length: 2000000\r\n\r\n", false, "request_too_large"},
      {"POST /mcp HTTP/1.1\r\nHost: loc", true, "request_incomplete"},
      {"POST /mcp HTTP/1.1\r\nHost: localhost\r\n" + auth +
           "\r\nContent-Type: application/json\r\nContent-Length: 50\r\n\r\n{",
       true, "request_incomplete"},
  };
  for (const auto& c : cases) {
    RawAnswer a = send_raw(port, c.request, c.close);
    EXPECT_EQ(a.status, 400) << c.code;
    EXPECT_EQ(a.body, R"({"error":")" + c.code + R"("})") << c.code;
  }
  // A head that never ends is cut at 1 MiB.
  RawAnswer endless = send_raw(port, "POST /mcp HTTP/1.1\r\nX: " + std::string(1'100'000, 'a'));
  // The 1,100,000 bytes of one header pass the limit of 1,048,576, and the blank line that would
  // end the head is never sent.
  EXPECT_EQ(endless.body, R"({"error":"request_too_large"})");
}

TEST_F(EndpointTest, TokenIsCheckedBeforeTheBodyIsRead) {
  // Far past the bounds below, however busy the machine: a server that
  // waited for the body answers only at its read time-out.
  state->timings.read_timeout = 40s;
  start();
  // The body never comes: a wrong token is refused at once, not after the read time-out.
  const auto began = std::chrono::steady_clock::now();
  auto fd = platform::connect_to_loopback(port, 10s);
  ASSERT_TRUE(fd);
  // The declared 500,000 bytes stay below the size limit, so the length gives no reason to refuse;
  // what is left is the wrong token.
  const std::string head =
      "POST /mcp HTTP/1.1\r\nHost: localhost\r\nAuthorization: Bearer wrong\r\nContent-Length: 500000\r\n\r\n";
  ASSERT_TRUE(platform::write_all(fd->get(), head, began + 10s));
  // Reading stops 20 s after the start, half the read time-out, so a server that waited for the
  // body would leave nothing here to find.
  auto read = platform::read_to_end(fd->get(), began + 20s, 1 << 16);
  EXPECT_NE(read.bytes.find("HTTP/1.1 401 Unauthorized"), std::string::npos);
  EXPECT_LT(std::chrono::steady_clock::now() - began, state->timings.read_timeout);
}

TEST_F(EndpointTest, BodyOfExactlyTheMaximumSizeIsReadWhole) {
  start();
  std::string body = R"({"jsonrpc":"2.0","id":9,"method":"ping","pad":")";
  // The opening part has 47 characters and the closing quote and brace have 2, so the padding is
  // 1,048,576 - 47 - 2 = 1,048,527 characters.
  body += std::string(1'048'576 - body.size() - 2, 'p') + "\"}";
  ASSERT_EQ(body.size(), 1'048'576u);
  // The closing quote and brace are the last two bytes, so a body cut even one byte short would
  // give a parse error and not an answer with id 9.
  EXPECT_EQ(call(body).body, R"({"id":9,"jsonrpc":"2.0","result":{}})");
  // Extra bytes after the declared body are ignored.
  auto headers = good_headers();
  const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
  EXPECT_EQ(send_raw(port, post(ping, headers) + "garbage").body, R"({"id":1,"jsonrpc":"2.0","result":{}})");
}

TEST_F(EndpointTest, ForwardedRequestCarriesItsDescriptionAndThePageAnswerIsPassedOn) {
  start();
  page_answers(Json::parse(R"({"result":{"tools":[],"nextCursor":"25"}})"));
  // Longer than the 80 characters that are kept of a client's name, so the cut shows both in the
  // event and in the registry.
  const std::string long_name(100, 'n');
  RawAnswer a = call(R"({"jsonrpc":"2.0","id":7,"method":"tools/list","params":{"_meta":{"io.modelcontextprotocol/clientInfo":{"name":")" +
                         long_name + R"(","version":3}}}})",
                     {"MCP-Protocol-Version:  2026-07-28 "});
  // The page gave tools first and nextCursor second; the answer holds the same result with its
  // keys in alphabetical order.
  EXPECT_EQ(a.body, R"({"id":7,"jsonrpc":"2.0","result":{"nextCursor":"25","tools":[]}})");
  auto events = page.recorded();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "nestkeep://mcp-request");
  const Json& p = events[0].second;
  // The params go to the page unchanged, with the full name of 100 characters; the cut applies to
  // clientName alone. The version 3 is a number and not a string, so clientVersion is empty. The
  // spaces around the protocol version in the header are gone.
  EXPECT_EQ(p.dump(), R"({"requestKey":"request-1","method":"tools/list","params":{"_meta":{"io.modelcontextprotocol/clientInfo":{"name":")" +
                          long_name + R"(","version":3}}},"protocolVersion":"2026-07-28","clientName":")" +
                          long_name.substr(0, 80) + R"(","clientVersion":""})");
  Json status = *build_mcp_server_status(*state);
  ASSERT_EQ(status["activeClients"].size(), 1u);
  // The id is the shortened name, a colon and the version. The version is empty here, so the id
  // ends with the colon.
  EXPECT_EQ(status["activeClients"][0]["id"], long_name.substr(0, 80) + ":");
  EXPECT_EQ(status["activeClients"][0]["requestCount"], 1);
}

TEST_F(EndpointTest, PageAnswersMapToResultsErrorsAndDefaults) {
  start();
  struct Case {
    std::string reply;
    std::string answer;
  };
  // A reply with neither result nor error, or one that is not an object, becomes a null result. An
  // error is passed on with its code and message. A result with isError set is still a result for
  // JSON-RPC, not an error.
  const Case cases[] = {
      {"{}", R"({"id":1,"jsonrpc":"2.0","result":null})"},
      {"5", R"({"id":1,"jsonrpc":"2.0","result":null})"},
      {R"({"error":{"message":"bad","code":-32602}})", R"({"error":{"code":-32602,"message":"bad"},"id":1,"jsonrpc":"2.0"})"},
      {R"({"result":{"isError":true,"content":[]}})", R"({"id":1,"jsonrpc":"2.0","result":{"content":[],"isError":true}})"},
  };
  for (const auto& c : cases) {
    page_answers(Json::parse(c.reply));
    RawAnswer a = call(R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"x"}})");
    EXPECT_EQ(a.body, c.answer) << c.reply;
  }
  EXPECT_EQ(page.recorded().back().second["params"].dump(), R"({"name":"x"})");
  // This request had no protocol header and no client information, so the page is given these
  // defaults.
  EXPECT_EQ(page.recorded().back().second["protocolVersion"], "2025-11-25");
  EXPECT_EQ(page.recorded().back().second["clientName"], "MCP client");
}

TEST_F(EndpointTest, UnansweredRequestTimesOutAndALateAnswerIsExpired) {
  // No handler is set on the page, so the request is recorded and nobody answers it.
  state->timings.forward_timeout = 200ms;
  start();
  RawAnswer a = call(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})");
  EXPECT_EQ(a.body, R"({"error":{"code":-32001,"message":"Application request timed out"},"id":1,"jsonrpc":"2.0"})");
  // The first forwarded request of a new state has the key request-1. By now its caller has been
  // told of the time-out, so the answer has nobody left to go to.
  auto late = complete_mcp_request("request-1", Json::object(), *state);
  ASSERT_FALSE(late);
  EXPECT_EQ(late.error(), "mcp_request_expired");
  // A key that was never given out fails with the same code as one that came too late.
  EXPECT_EQ(complete_mcp_request("request-99", Json::object(), *state).error(), "mcp_request_expired");
}

TEST_F(EndpointTest, DisablingReleasesAWaitingRequestAtOnce) {
  // Far above the 5 s allowed below, so an early end can come only from the release and not from
  // this time-out.
  state->timings.forward_timeout = 20s;
  start(config(true, "metadata"));
  std::atomic<bool> forwarded = false;
  // Tells the test that the request has reached the page. Disabling before that moment would not
  // meet a waiting request.
  page.on_request = [&](const Json&) { forwarded = true; };
  RawAnswer answer;
  std::thread client([&] { answer = call(R"({"jsonrpc":"2.0","id":1,"method":"tools/call"})"); });
  while (!forwarded) std::this_thread::sleep_for(5ms);
  const auto began = std::chrono::steady_clock::now();
  // Logging stays at metadata in the new configuration, so the released request can still leave
  // its record.
  ASSERT_TRUE(configure_mcp(page, config(false, "metadata"), *state));
  client.join();
  EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
  // A released request gets the same error code as one that timed out, and its log record says
  // timeout as well.
  EXPECT_NE(answer.body.find("-32001"), std::string::npos);
  // Read without waiting: the record has to be in the file by the time the client has its answer
  // and configure_mcp has returned.
  auto lines = log_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["technicalResult"], "timeout");
}

TEST_F(EndpointTest, CompletingTwiceFailsTheSecondTime) {
  start();
  std::string key;
  std::atomic<bool> forwarded = false;
  page.on_request = [&](const Json& p) {
    // The key must be stored before the flag is set. The flag is atomic and the string is not, so
    // it is the flag that makes the key readable on the test's thread.
    key = p["requestKey"];
    forwarded = true;
  };
  RawAnswer answer;
  std::thread client([&] { answer = call(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})"); });
  while (!forwarded) std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(complete_mcp_request(key, Json::parse(R"({"result":{"tools":[]}})"), *state));
  // The second completion carries an empty object. The body checked below still has the tools
  // list, so the first one was delivered and not overwritten.
  EXPECT_EQ(complete_mcp_request(key, Json::object(), *state).error(), "mcp_request_expired");
  client.join();
  EXPECT_EQ(answer.body, R"({"id":1,"jsonrpc":"2.0","result":{"tools":[]}})");
}

TEST_F(EndpointTest, RenewingTheTokenCutsOffTheOldOneAndRevokingEmptiesTheClients) {
  start();
  page_answers(Json::parse(R"({"result":{}})"));
  const std::string old_token = token();
  ASSERT_EQ(call(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})").status, 200);
  // Revoking clears the list of clients but leaves the token valid: the next call with the same
  // token succeeds.
  EXPECT_EQ(revoke_mcp_connections(*state)->at("activeClients").size(), 0u);
  ASSERT_EQ(call(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})").status, 200);
  // The count is 1 and not 2, because the client was entered anew after the revocation.
  EXPECT_EQ(get_mcp_server_status(*state)->at("activeClients")[0]["requestCount"], 1);

  Json renewed = *renew_mcp_access_token(*state);
  EXPECT_TRUE(renewed["activeClients"].empty());
  EXPECT_EQ(renewed["port"], port) << "the listener keeps its port";
  const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
  const std::string host = "Host: localhost";
  // The old token is refused as soon as the renewal has returned, though the listener was not
  // restarted. Host without a port is accepted, so the 401 is due to the token.
  EXPECT_EQ(send_raw(port, post(ping, {host, "Authorization: Bearer " + old_token, "Content-Type: application/json"})).status, 401);
  EXPECT_NE(token(), old_token);
  EXPECT_EQ(call(ping).status, 200);
  auto configuration = get_mcp_client_configuration(*state);
  ASSERT_TRUE(configuration);
  // The page receives this as finished text, so indentation and key order are part of the check.
  // It holds the renewed token and the port in use.
  EXPECT_EQ(configuration->get<std::string>(), "{\n  \"mcpServers\": {\n    \"nestkeep\": {\n      \"headers\": {\n        \"Authorization\": \"Bearer " +
                                                   token() + "\"\n      },\n      \"type\": \"http\",\n      \"url\": \"http://127.0.0.1:" +
                                                   std::to_string(port) + "/mcp\"\n    }\n  }\n}");
}

TEST_F(EndpointTest, ClientConfigurationNeedsARunningServer) {
  start(config(false));
  // The disabled start created a token, but there is no port yet from which to form the address.
  EXPECT_EQ(get_mcp_client_configuration(*state).error(), "mcp_server_not_running");
}

TEST_F(EndpointTest, BusyFixedPortIsReportedAndRetriedOnlyOnAChange) {
  // Port 0 lets the system pick a free one. Holding it open makes the port busy for the endpoint
  // without relying on a fixed number.
  auto holder = platform::listen_on_loopback(0, 1);
  ASSERT_TRUE(holder);
  const std::uint16_t busy = *platform::local_port(holder->get());
  // A busy port is not a failure of configure_mcp: start() expects success, and the problem
  // appears in the status it returns.
  Json failed = start(config(true, "detailed", "fixed", busy));
  EXPECT_FALSE(failed["running"]);
  EXPECT_EQ(failed["errorCode"], "port_in_use");
  // The port is free from here on, so a second port_in_use for the same configuration shows that
  // no new attempt was made.
  holder->reset();
  EXPECT_EQ(start(config(true, "detailed", "fixed", busy))["errorCode"], "port_in_use") << "same configuration: no retry";
  // Just the logging mode differs from the failed configuration, and that is change enough for a
  // new attempt.
  Json retried = start(config(true, "metadata", "fixed", busy));
  EXPECT_TRUE(retried["running"]);
  EXPECT_EQ(retried["port"], busy);
  EXPECT_TRUE(retried["errorCode"].is_null());
}

TEST_F(EndpointTest, RestartRulesKeepOrReplaceTheListener) {
  start(config(true, "disabled", "automatic", 5000));
  page_answers(Json::parse(R"({"result":{}})"));
  ASSERT_EQ(call(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})").status, 200);
  const std::uint16_t first = port;
  // Logging, retention or the fixed port in automatic mode: same listener, same clients.
  Json kept = start(config(true, "metadata", "automatic", 6000, 3));
  EXPECT_EQ(kept["port"], first);
  // The client entered by the earlier call is still listed, so the registry was not emptied
  // either.
  EXPECT_EQ(kept["activeClients"].size(), 1u);
  // The mode changes: a restart that empties the registry.
  Json fixed = start(config(true, "metadata", "fixed", 0 == first ? 1 : first, 3));
  // The fixed port is the one that the listener already had, yet the change of mode is enough to
  // empty the registry.
  EXPECT_TRUE(fixed["activeClients"].empty());
}

TEST_F(EndpointTest, ConfigurationChecksComeFirstAndChangeNothing) {
  // Port 80 is refused in fixed mode. In automatic mode the same number is accepted, as the last
  // check shows.
  EXPECT_EQ(configure_mcp(page, config(true, "disabled", "fixed", 80), *state).error(), "invalid_port");
  // Even a disabled configuration creates the token file, so its absence shows that the port was
  // checked before anything was written.
  EXPECT_FALSE(fs::exists(data.token_file())) << "a refused configuration does nothing";
  EXPECT_TRUE(configure_mcp(page, config(false, "disabled", "automatic", 80), *state));
}

TEST_F(EndpointTest, DetailedLogHoldsTheConnectionRecordsInOrderAndNoSecrets) {
  start(config(true, "detailed"));
  page_answers(Json::parse(R"({"result":{"isError":true}})"));
  const std::string before_count = std::to_string(log_lines().size());
  // The start writes records of its own, so the checks below look at the lines after this
  // position.
  const std::size_t before = log_lines().size();
  ASSERT_EQ(call(R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"clientInfo":{"name":"cli","version":"2"}}})").status, 200);
  // The connection's end is written to the log after the answer is out.
  for (const auto end = std::chrono::steady_clock::now() + 20s; log_lines().size() < before + 3 && std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(5ms);
  }
  auto lines = log_lines();
  ASSERT_EQ(lines.size(), before + 3) << before_count;
  // The position of the lines matters here: they must stand in the file in the order in which the
  // connection lived.
  const std::vector<std::string> events = {lines[before]["event"], lines[before + 1]["event"], lines[before + 2]["event"]};
  EXPECT_EQ(events, (std::vector<std::string>{"connection_opened", "request_completed", "connection_closed"}));
  for (std::size_t i = before; i < lines.size(); ++i) {
    // Both ids tie the three records together, so one connection can be followed through a log
    // shared by many.
    EXPECT_EQ(lines[i]["connectionId"], lines[before]["connectionId"]);
    EXPECT_EQ(lines[i]["correlationId"], lines[before]["correlationId"]);
  }
  // The page answered with isError, which marks the request as business_error; the connection
  // itself still ends as completed.
  EXPECT_EQ(lines[before + 1]["technicalResult"], "business_error");
  EXPECT_EQ(lines[before + 1]["client"], "cli");
  EXPECT_EQ(lines[before + 2]["technicalResult"], "completed");
  EXPECT_EQ(lines[before + 2]["method"], "tools/call");
  // Searches the raw text of the files and not the parsed fields, so the token would be found
  // wherever it stood.
  const std::string whole = [&] {
    std::string all;
    for (const auto& entry : fs::directory_iterator(data.log_dir())) all += read_text(entry.path());
    return all;
  }();
  EXPECT_EQ(whole.find(token()), std::string::npos);
  EXPECT_EQ(fs::status(data.log_dir()).permissions() & fs::perms::all, fs::perms::owner_all);
}

// Refusals are logged in full only while they are few: the rest are counted
// into a summary record, and together they account for every refusal.
TEST_F(EndpointTest, DetailedLogSummarisesRefusalsBeyondTheFirstFew) {
  start(config(true, "detailed"));
  constexpr int kRefused = 40;
  const auto began = std::chrono::steady_clock::now();
  // One after the other, each waiting for its answer; how long the forty take decides how many
  // windows they fall into.
  for (int i = 0; i < kRefused; ++i) ASSERT_EQ(send_raw(port, post("{}", {"Host: 127.0.0.1"})).status, 401);
  // A connection's closing record is written after its client has read the
  // answer: wait for every connection to end before reading the log.
  for (const auto end = std::chrono::steady_clock::now() + 20s; state->open_connections.load() > 0 && std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_EQ(state->open_connections.load(), 0);
  // Two windows of full records at most when the refusals take under a
  // second; on a busy machine each further second they took opens one more.
  const auto windows = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began).count() + 2;
  (void)configure_mcp(page, config(false, "detailed"), *state);  // the stop writes what is counted
  // A set of connection ids, so a connection counts once however many records it has. If the run
  // took 1.4 s, the whole seconds give 1, plus 2 makes 3 windows.
  std::set<std::string> in_full;
  std::uint64_t counted = 0;
  for (const auto& line : log_lines()) {
    if (line["event"] == "connection_closed" && line["httpStatus"] == 401) in_full.insert(line["connectionId"].get<std::string>());
    if (line["event"] == "refusals_summarized") counted += line["count"].get<std::uint64_t>();
  }
  // An upper limit only, because a window need not be filled. The sum in the next check must be
  // exact: a refusal that was lost or counted twice would break it.
  EXPECT_LE(in_full.size(), static_cast<std::size_t>(windows * kFullRefusalRecordsPerSecond)) << windows << " windows";
  EXPECT_EQ(in_full.size() + counted, static_cast<std::size_t>(kRefused));
}

TEST_F(EndpointTest, OneDaysLogStopsAtItsSizeCapWithOneRecordSayingSo) {
  start(config(true, "detailed"));
  fs::create_directories(data.log_dir());
  std::string today;
  // The folder is new, so the file written by the start is the one found here; its name need not
  // be known.
  for (const auto& entry : fs::directory_iterator(data.log_dir())) today = entry.path().string();
  ASSERT_FALSE(today.empty()) << "the start wrote its record";
  (void)configure_mcp(page, config(false), *state);
  // Makes the file 400 bytes short of the cap by filling it with zero bytes, which spares writing
  // a full day's log. Logging was switched off just before, so no records are written in between.
  fs::resize_file(today, kMaxMcpLogBytesPerDay - 400);
  // A new state has written nothing itself, so it can respect the cap only by taking the size of
  // the existing file into account.
  auto state2 = new_mcp_server_state();  // a later start of the application, the same day
  (void)configure_mcp(page, config(false, "detailed"), *state2);
  // Twenty records need far more than the 400 bytes left, so the cap is reached inside the loop.
  for (int i = 0; i < 20; ++i) {
    write_mcp_log_record(*state2, McpLogRecord{.event = "connection_opened", .connection_id = "connection-1", .technical_result = "opened"});
  }
  const auto size = fs::file_size(today);
  // The 400 bytes on top leave room for the closing record, which may itself stand past the cap.
  EXPECT_LE(size, kMaxMcpLogBytesPerDay + 400);
  std::ifstream in(today);
  // Skips the zero bytes and everything before them; what follows was written through the second
  // state.
  in.seekg(static_cast<std::streamoff>(kMaxMcpLogBytesPerDay - 400));
  std::string tail((std::istreambuf_iterator<char>(in)), {});
  // The last opening brace starts the last record, which works because that record has no object
  // inside it.
  const auto last = tail.rfind('{');
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(tail.substr(last))["event"], "log_size_capped");
  write_mcp_log_record(*state2, McpLogRecord{.event = "connection_opened", .technical_result = "opened"});
  EXPECT_EQ(fs::file_size(today), size) << "nothing more that day";
}

TEST_F(EndpointTest, MetadataLogHasOneLinePerForwardedRequestOnly) {
  start(config(true, "metadata"));
  page_answers(Json::parse(R"({"result":{}})"));
  call(R"({"jsonrpc":"2.0","id":1,"method":"initialize"})");
  send_raw(port, post("{}", {"Host: localhost"}));
  // One request answered without the page and one refused for its missing token: neither leaves a
  // line in this mode.
  EXPECT_TRUE(log_lines().empty());
  call(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})");
  auto lines = log_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "request_completed");
  EXPECT_EQ(lines[0]["httpStatus"], 200);
  EXPECT_EQ(lines[0]["technicalResult"], "success");
  EXPECT_TRUE(lines[0]["durationMs"].is_number_integer());
}

TEST_F(EndpointTest, SameConfigurationTwiceWritesNothingAndDisabledLoggingCreatesNoFolder) {
  start(config(true, "disabled"));
  EXPECT_FALSE(fs::exists(data.log_dir()));
  start(config(true, "detailed"));
  // Counted after the change to detailed, which may write a record of its own; what must add
  // nothing is the repeated call below.
  const std::size_t after_change = log_lines().size();
  start(config(true, "detailed"));
  EXPECT_EQ(log_lines().size(), after_change);
}

}  // namespace
}  // namespace nestkeep::mcp
