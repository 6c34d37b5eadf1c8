/*
 * Tests how a second start of the program hands its document to the instance already running, at
 * both ends of a loopback connection. A request is the Base64 of an absolute path and a line feed,
 * closed by ending the sending side, and the reply "OK" means it was taken. The client is run
 * against a scripted FakeInstance. The listener is run against raw bytes from send_request and
 * against the real client, while FakeApp logs what it asks of the application. The listener tests
 * start on port 0 and read the chosen port back, so they need no fixed port.
 */
#include "shell/single_instance.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "files/base64.h"
#include "platform/loopback_listener.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace nestkeep::shell {
namespace {

// Views the text as bytes without copying it. The span must not outlive the text, and here it
// lasts only for the call.
std::string b64(std::string_view text) {
  return files::base64_encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A deadline is a fixed point in time, counted from the moment this is called, so make a new one
// for each operation instead of keeping one for several.
platform::Deadline in(std::chrono::milliseconds ms) { return std::chrono::steady_clock::now() + ms; }

// Records what the listener asks of the application, in order.
class FakeApp : public bridge::AppHandle {
 public:
  void request_exit(int) override {}
  // The listener calls in while the test thread waits for a reply, so the log is shared between
  // threads and guarded by the mutex.
  void emit_event(const std::string& name, const Json& payload) override {
    std::lock_guard lock(mutex_);
    log_.push_back("event " + name + " " + payload.dump());
    changed_.notify_all();
  }
  void present_main_window() override {
    std::lock_guard lock(mutex_);
    log_.push_back("present");
  }
  // Returns a copy made under the lock, so a test can compare it while the listener may still be
  // appending.
  std::vector<std::string> log() {
    std::lock_guard lock(mutex_);
    return log_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> log_;
};

// One client request the way a simple client sends it; answers the reply
// ("" when the listener closed without one).
std::string send_request(std::uint16_t port, const std::string& bytes) {
  // The error text is read only if the check fails. The marker returned after a failed connection
  // keeps it apart from "", which stands for a refusal.
  auto connection = platform::connect_to_loopback(port, 1s);
  EXPECT_TRUE(connection) << connection.error().message;
  if (!connection) return "<no connection>";
  (void)platform::write_all(connection->get(), bytes, in(2s));  // an over-long request may be cut off
  // The listener takes the end of the stream, not the line feed, as the end of a request. Without
  // this call it would wait until its deadline and drop the request.
  platform::shut_down_sending(connection->get());
  // The 5 seconds are longer than the 2 seconds in test_limits, so a listener that closes at its
  // own deadline is seen to close instead of running into this one.
  return platform::read_to_end(connection->get(), in(5s), 1024).bytes;
}

// The tests declare this folder before anything that uses its files, so it is removed last.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("nk-single-instance-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string file(const std::string& name, const std::string& content = "x") const {
    // The unnamed stream is closed at the end of this statement, so the content is on disk before
    // the path is handed out.
    std::ofstream(path_ / name) << content;
    return (path_ / name).string();
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// --- The command-line scan ---------------------------------------------------

struct ArgumentCase {
  std::vector<std::string> command_line;
  std::optional<std::string> expected;
};

TEST(StartupFileArgument, FindsTheFirstDocumentArgumentAfterTheProgram) {
  // The first element is the program and is skipped even when it ends in .nestkeep. The extension
  // is matched without regard to case, and the first match wins: a.nestkeep comes before
  // b.nestkeep. A bare ".nestkeep" is a name without an extension, and an empty command line has
  // to give nothing instead of reading a missing element.
  const std::vector<ArgumentCase> cases = {
      {{"/opt/nestkeep", "notes.txt", "/docs/family.NESTKEEP"}, "/docs/family.NESTKEEP"},
      {{"/opt/nestkeep", "/docs/a.nestkeep", "/docs/b.nestkeep"}, "/docs/a.nestkeep"},
      {{"/opt/nestkeep", "/docs/.nestkeep"}, std::nullopt},
      {{"/opt/nestkeep", "/docs/plan.nestkeep.bak", "/docs/plan.nestkee"}, std::nullopt},
      {{"/opt/program.nestkeep"}, std::nullopt},
      {{"/opt/program.nestkeep", "--flag", "relative/Plan.NestKeep"}, "relative/Plan.NestKeep"},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(startup_file_argument(c.command_line), c.expected) << ::testing::PrintToString(c.command_line);
  }
}

TEST(StartupFileArgument, RelativePathsBecomeAbsoluteAgainstTheWorkingFolder) {
  EXPECT_EQ(absolute_startup_path("/docs/a.nestkeep"), "/docs/a.nestkeep");
  // A relative path is resolved against the folder this process works in, which the running
  // instance need not share.
  EXPECT_EQ(absolute_startup_path("docs/a.nestkeep"), (fs::current_path() / "docs/a.nestkeep").string());
}

TEST(SingleInstancePort, IsFixedUnlessATestMovesIt) {
  ::unsetenv("NESTKEEP_TEST_SINGLE_INSTANCE_PORT");
  EXPECT_EQ(single_instance_port(), 48173);
  // Only a whole number from 1 to 65535 moves the port. "0" and "65536" lie just outside, "50x"
  // must not be read as 50, and each of these falls back to 48173.
  for (auto [text, port] : std::vector<std::pair<const char*, int>>{
           {"5000", 5000}, {"65535", 65535}, {"0", 48173}, {"65536", 48173}, {"50x", 48173}, {"", 48173}}) {
    ::setenv("NESTKEEP_TEST_SINGLE_INSTANCE_PORT", text, 1);
    EXPECT_EQ(single_instance_port(), port) << text;
  }
  ::unsetenv("NESTKEEP_TEST_SINGLE_INSTANCE_PORT");
}

// --- What a request names ----------------------------------------------------

TEST(AcceptedHandOffPath, ChecksEncodingExtensionAndFile) {
  TempDir dir;
  const std::string doc = dir.file("a.nestkeep");
  const std::string text = dir.file("notes.txt");
  // The folder carries the document extension, so only the check for a regular file can refuse it.
  fs::create_directory(dir / "folder.nestkeep");
  // The upper-case extension must pass, and the accepted path is that of the link itself, not of
  // its target.
  fs::create_symlink(doc, dir / "link.NESTKEEP");
  const std::string folder = (dir / "folder.nestkeep").string();
  const std::string link = (dir / "link.NESTKEEP").string();
  const std::string missing = (dir / "missing.nestkeep").string();
  std::string unpadded = b64(doc);
  while (!unpadded.empty() && unpadded.back() == '=') unpadded.pop_back();
  // Base64 pads only when the length is no multiple of 3. With a 30-byte path there is no '=' to
  // remove, while 31 bytes end in "==", and the text is cut at the first of them.
  if (unpadded == b64(doc)) unpadded = b64(doc + "x").substr(0, b64(doc + "x").find('='));  // make sure it needs padding

  struct Case {
    std::string label;
    std::string request;
    std::optional<std::string> path;
  };
  // A request may hold Base64 or the plain path, so text that does not decode must also fail as a
  // path. Blanks are trimmed around the request but not inside the decoded path: the Base64 of a
  // document name and a space is refused, though trimming it would name an existing file.
  const std::vector<Case> cases = {
      {"Base64 and a line feed", b64(doc) + "\n", doc},
      {"plain path with CR LF", doc + "\r\n", doc},
      {"Base64 between Unicode blanks", "\u3000" + b64(doc) + "\u00a0\n", doc},
      {"a link to a document", b64(link) + "\n", link},
      {"Base64 without its padding", unpadded + "\n", std::nullopt},
      {"Base64 of blanks", b64("   ") + "\n", std::nullopt},
      {"decoded path ending in a blank", b64(doc + " ") + "\n", std::nullopt},
      {"a missing document", b64(missing) + "\n", std::nullopt},
      {"a folder", b64(folder) + "\n", std::nullopt},
      {"an existing file of another type", b64(text) + "\n", std::nullopt},
      {"not UTF-8", "\xff\xfe" + doc + "\n", std::nullopt},
      // The part before the NUL names a document; the whole text names none.
      {"Base64 of a path with a NUL byte", b64(doc + std::string(1, '\0') + "/b.nestkeep") + "\n", std::nullopt},
      {"plain path with a NUL byte", doc + std::string(1, '\0') + "/b.nestkeep\n", std::nullopt},
      {"empty", "", std::nullopt},
      {"a line feed only", "\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(accepted_hand_off_path(c.request), c.path) << c.label;
}

TEST(TrimUnicodeWhiteSpace, TrimsEveryWhiteSpaceCharacterAndNothingElse) {
  // Each blank past ASCII takes two or three bytes in UTF-8, so trimming has to go by characters.
  // The run mixes lengths to show that it does not stop at the first change.
  EXPECT_EQ(trim_unicode_white_space("\t\n\v\f\r \u0085\u00a0\u1680\u2000\u200a\u2028\u2029\u202f\u205f\u3000OK"
                                     "\u3000 \n"),
            "OK");
  EXPECT_EQ(trim_unicode_white_space("\u200bOK"), "\u200bOK");  // zero-width space is not white space
  // The two bytes of this letter must come through whole, with only the spaces around them gone.
  EXPECT_EQ(trim_unicode_white_space(" \u00e9 "), "\u00e9");
  EXPECT_EQ(trim_unicode_white_space("  "), "");
}

// --- The client --------------------------------------------------------------

// A stand-in for a running instance: accepts one connection, keeps the
// request and answers with `reply` (or nothing when `answer` is false).
class FakeInstance {
 public:
  // Port 0 lets the system pick a free port. Listener and port are set before the thread starts,
  // so port() can be read without the lock.
  FakeInstance(std::string reply, bool answer) {
    auto listener = platform::listen_on_loopback(0, 4);
    EXPECT_TRUE(listener);
    listener_ = std::move(*listener);
    port_ = *platform::local_port(listener_.get());
    // The reply and the flag are captured by copy because the constructor's parameters are gone
    // while the thread still runs. The thread starts in the body, not in the initializer list,
    // because it uses members declared after thread_, such as the mutex.
    thread_ = std::thread([this, reply, answer] {
      auto connection = platform::accept_connection(listener_.get());
      if (!connection) return;
      auto request = platform::read_to_end(connection->get(), in(3s), 64 * 1024);
      {
        // Stored before the reply goes out, so a client that has its answer finds the request
        // already recorded.
        std::lock_guard lock(mutex_);
        request_ = request.bytes;
        ended_by_client_ = request.end == platform::ReadEnd::complete;
      }
      if (!answer) {
        // Returning at once would close the connection, which the client could tell from silence.
        // The thread holds it open until the destructor sets release_.
        std::unique_lock lock(mutex_);
        released_.wait(lock, [&] { return release_; });
        return;
      }
      (void)platform::write_all(connection->get(), reply, in(1s));
    });
  }
  // The thread may be waiting for release_ or still be in accept because no client came. Both are
  // ended before the join, which would otherwise block.
  ~FakeInstance() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    platform::stop_accepting(listener_.get());
    thread_.join();
  }
  std::uint16_t port() const { return port_; }
  std::string request() {
    std::lock_guard lock(mutex_);
    return request_;
  }
  // True when the read ended because the client finished sending, false when time or the size
  // limit ended it.
  bool ended_by_client() {
    std::lock_guard lock(mutex_);
    return ended_by_client_;
  }

 private:
  platform::UniqueFd listener_;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::string request_;
  bool ended_by_client_ = false;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

// The name has a letter outside ASCII, so the request must encode its UTF-8 bytes unchanged. The
// relative path has to be resolved before it is encoded.
TEST(HandOffClient, SendsTheAbsolutePathAsPaddedBase64AndALineFeed) {
  FakeInstance instance("OK", true);
  EXPECT_TRUE(hand_off_to_running_instance("docs/é.nestkeep", instance.port(), 2s));
  // The request is complete once the fake answered.
  EXPECT_EQ(instance.request(), b64((fs::current_path() / "docs/é.nestkeep").string()) + "\n");
  EXPECT_TRUE(instance.ended_by_client());
}

TEST(HandOffClient, AcceptsOnlyOkAfterTrimming) {
  // The reply is trimmed, then compared exactly: letter case counts, and "OK OK" or a stray byte
  // in front fails. An empty reply is a connection closed without an answer.
  const std::vector<std::pair<std::string, bool>> replies = {
      {"OK", true}, {" OK\r\n", true}, {"\u3000OK\u2028", true}, {"ok", false}, {"Ok", false},
      {"OK!", false}, {"OK OK", false}, {"", false},  {"\xffOK", false},
  };
  for (const auto& [reply, accepted] : replies) {
    // A fake serves a single connection, so each reply needs its own.
    FakeInstance instance(reply, true);
    EXPECT_EQ(hand_off_to_running_instance("/docs/a.nestkeep", instance.port(), 2s), accepted) << reply;
  }
}

TEST(HandOffClient, GivesUpWhenNothingListensOrNoReplyComes) {
  // Listening and closing again yields a port that was free a moment ago, so the connection
  // attempt finds no listener there.
  auto probe = platform::listen_on_loopback(0, 1);
  ASSERT_TRUE(probe);
  const auto free_port = *platform::local_port(probe->get());
  probe->reset();
  EXPECT_FALSE(hand_off_to_running_instance("/docs/a.nestkeep", free_port, 2s));

  FakeInstance silent("", false);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(hand_off_to_running_instance("/docs/a.nestkeep", silent.port(), 300ms));
  const auto waited = std::chrono::steady_clock::now() - started;
  // The lower bound shows that the client used its whole 300 ms waiting for a reply and did not
  // give up on a closed connection. The upper bound leaves room for a slow machine.
  EXPECT_GE(waited, 300ms);
  EXPECT_LT(waited, 2s);
}

// A listener of user nobody (needs root to switch): another local user who
// took the port first. It answers "OK" to whatever comes, and tells through
// `report` how many request bytes it received.
TEST(HandOffClient, SendsNothingToAListenerOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
  constexpr uid_t kNobody = 65534;
  // One pipe brings the child's port to the parent, the other the number of bytes the child
  // received.
  int port_pipe[2];
  int report[2];
  ASSERT_EQ(::pipe(port_pipe), 0);
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only async-signal-safe calls from here on.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    // The socket is made after the change of user, so it belongs to nobody. The group is changed
    // first because a process that has given up root may no longer change it.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the zeroed address is 0, so bind picks one and getsockname tells which.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ::_exit(3);
    }
    const std::uint16_t port = ntohs(address.sin_port);
    // Sent only after listen has succeeded, so the parent cannot try to connect too early.
    if (::write(port_pipe[1], &port, sizeof port) != sizeof port) ::_exit(4);
    const int connection = ::accept(fd, nullptr, nullptr);
    if (connection < 0) ::_exit(5);
    // Ends the read below after 2 seconds without data, so a client that stays connected and
    // silent cannot hold up the test. The "OK" goes out before anything is read: a client that
    // judged by the reply alone would be satisfied.
    timeval wait{2, 0};
    (void)::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    (void)::write(connection, "OK", 2);
    std::uint32_t received = 0;
    char buffer[256];
    // Adds up bytes until the client closes, the timeout passes or the read fails.
    for (ssize_t n; (n = ::read(connection, buffer, sizeof buffer)) > 0;) received += static_cast<std::uint32_t>(n);
    (void)::write(report[1], &received, sizeof received);
    ::_exit(0);
  }
  ::close(port_pipe[1]);
  ::close(report[1]);
  std::uint16_t port = 0;
  // The parent has closed its copies of the write ends, so a child that exits early makes this
  // read return 0 instead of blocking.
  ASSERT_EQ(::read(port_pipe[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
  const bool accepted = hand_off_to_running_instance("/docs/private.nestkeep", port, 2s);
  // Starts at a value other than 0, so a report that never arrived cannot pass for "no bytes
  // received".
  std::uint32_t received = 99;
  const bool reported = ::read(report[0], &received, sizeof received) == static_cast<ssize_t>(sizeof received);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(port_pipe[0]);
  ::close(report[0]);
  EXPECT_FALSE(accepted);
  // The exit code tells the step that failed: 2 the change of user, 3 setting up the socket, 4
  // sending the port, 5 accepting.
  ASSERT_TRUE(reported) << "the other user's listener ended with " << WEXITSTATUS(status);
  EXPECT_EQ(received, 0u);
}

// --- The listener ------------------------------------------------------------

SingleInstanceLimits test_limits() {
  // Low limits let a test pass them with little data: a request of 2 KB is too long, and a fifth
  // open connection is one too many.
  SingleInstanceLimits limits;
  limits.request_deadline = 2s;
  limits.max_request_bytes = 1024;
  limits.max_open_connections = 4;
  return limits;
}

TEST(SingleInstanceListener, PresentsTheWindowEmitsThePathAndAnswersOk) {
  TempDir dir;
  const std::string doc = dir.file("plan.nestkeep");
  // Declared before the listener that calls it, so it is destroyed after it.
  FakeApp app;
  auto listener = SingleInstanceListener::start(app, 0, test_limits());
  ASSERT_TRUE(listener) << listener.error();
  EXPECT_EQ(send_request(listener->port(), b64(doc) + "\n"), "OK");
  // The log is read right after the reply without waiting, so the listener must have told the
  // application before it answers. The window comes first, then the path as a JSON string.
  EXPECT_EQ(app.log(), (std::vector<std::string>{"present", "event startup-wealth-file " + Json(doc).dump()}));
  // The real client against the real listener.
  EXPECT_TRUE(hand_off_to_running_instance(doc, listener->port(), 2s));
  // Each accepted request adds two entries, so two requests make four.
  EXPECT_EQ(app.log().size(), 4u);
}

TEST(SingleInstanceListener, RefusesBadRequestsWithoutAReplyAndKeepsServing) {
  TempDir dir;
  const std::string doc = dir.file("plan.nestkeep");
  fs::create_directory(dir / "folder.nestkeep");
  FakeApp app;
  auto listener = SingleInstanceListener::start(app, 0, test_limits());
  ASSERT_TRUE(listener) << listener.error();
  // The last entry would be a good request once its 2048 blanks were trimmed, so the 1024-byte
  // limit must count the bytes as they arrive, before any trimming.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"garbage", "\x01\xff\xfe garbage \x80"},
      {"empty", ""},
      {"empty line", "\n"},
      {"folder", b64((dir / "folder.nestkeep").string()) + "\n"},
      {"no document extension", b64(dir.file("notes.txt")) + "\n"},
      {"over-long line", b64(doc) + std::string(64 * 1024, 'A') + "\n"},
      {"over-long but padded with blanks", b64(doc) + std::string(2048, ' ') + "\n"},
  };
  for (const auto& [label, request] : bad) EXPECT_EQ(send_request(listener->port(), request), "") << label;
  EXPECT_TRUE(app.log().empty());
  // The same listener serves a good request after all the bad ones, and only this one leaves its
  // two entries in the log.
  EXPECT_EQ(send_request(listener->port(), b64(doc) + "\n"), "OK");
  EXPECT_EQ(app.log().size(), 2u);
}

TEST(SingleInstanceListener, AStalledClientDoesNotDelayTheNext) {
  TempDir dir;
  const std::string doc = dir.file("plan.nestkeep");
  FakeApp app;
  auto limits = test_limits();
  // Far past the bounds below: a listener that waits for the stalled
  // clients answers the next only at their deadline.
  limits.request_deadline = 120s;
  auto listener = SingleInstanceListener::start(app, 0, limits);
  ASSERT_TRUE(listener) << listener.error();
  // Two clients connect and send part of a request, then nothing.
  auto stalled1 = platform::connect_to_loopback(listener->port(), 1s);
  auto stalled2 = platform::connect_to_loopback(listener->port(), 1s);
  ASSERT_TRUE(stalled1 && stalled2);
  ASSERT_TRUE(platform::write_all(stalled1->get(), b64(doc), in(1s)));
  const auto started = std::chrono::steady_clock::now();
  // The 20-second bound lies well below the 120 seconds of the stalled clients, and the client's
  // own 30 seconds lie above it, so its giving up cannot look like a quick answer.
  EXPECT_TRUE(hand_off_to_running_instance(doc, listener->port(), 30s));
  EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
}

TEST(SingleInstanceListener, ClosesAStalledClientAtTheDeadline) {
  TempDir dir;
  FakeApp app;
  auto limits = test_limits();
  limits.request_deadline = 200ms;
  auto listener = SingleInstanceListener::start(app, 0, limits);
  ASSERT_TRUE(listener) << listener.error();
  auto stalled = platform::connect_to_loopback(listener->port(), 1s);
  ASSERT_TRUE(stalled);
  ASSERT_TRUE(platform::write_all(stalled->get(), b64(dir.file("a.nestkeep")) + "\n", in(1s)));
  // The request is complete but never ended: it is dropped when time runs out.
  auto reply = platform::read_to_end(stalled->get(), in(3s), 64);
  // The read ended because the listener closed the connection, not because the 3 seconds here ran
  // out.
  EXPECT_EQ(reply.end, platform::ReadEnd::complete);
  EXPECT_EQ(reply.bytes, "");
  EXPECT_TRUE(app.log().empty());
}

// A thousand idle connections held open on the port: the real second start
// still gets its answer within its deadline. Before, each idle connection held
// one of the few reading threads until its deadline, the start gave up and
// opened its own window, and the listener delivered its hand-off much later.
TEST(SingleInstanceListener, AFloodOfIdleConnectionsNeverKeepsOutARealStart) {
  TempDir dir;
  const std::string doc = dir.file("plan.nestkeep");
  FakeApp app;
  auto limits = test_limits();
  // Longer than the 2 seconds the real start waits, so the idle connections do not expire in time
  // to help it. Room has to be made by closing some of them.
  limits.request_deadline = 10s;
  auto listener = SingleInstanceListener::start(app, 0, limits);
  ASSERT_TRUE(listener) << listener.error();
  std::vector<platform::UniqueFd> idle;
  for (int i = 0; i < 1000; ++i) {
    auto c = platform::connect_to_loopback(listener->port(), 2s);
    if (!c) break;  // the backlog may refuse some while the listener catches up
    idle.push_back(std::move(*c));
  }
  // Far above the limit of 4 open connections, so the test still means something when the loop
  // stopped early.
  ASSERT_GE(idle.size(), 200u);
  EXPECT_TRUE(hand_off_to_running_instance(doc, listener->port(), 2s));
  EXPECT_EQ(app.log(), (std::vector<std::string>{"present", "event startup-wealth-file " + Json(doc).dump()}));
  // The oldest idle connections were closed to make room; the newest are held.
  EXPECT_EQ(platform::read_to_end(idle.front().get(), in(2s), 64).end, platform::ReadEnd::complete);
  // Running out of time with no end of stream shows that this connection is still open.
  EXPECT_EQ(platform::read_to_end(idle.back().get(), in(50ms), 64).end, platform::ReadEnd::timed_out);
}

// A client that sent a complete request and then went away (closed its
// socket, as a start that gave up does before opening its own window) never
// has its document delivered.
TEST(SingleInstanceListener, NeverDeliversTheHandOffOfAClientThatHasGone) {
  TempDir dir;
  const std::string gone_doc = dir.file("gone.nestkeep");
  const std::string doc = dir.file("plan.nestkeep");
  FakeApp app;
  auto limits = test_limits();
  // Three clients leave against a limit of two, so their abandoned connections must not use up the
  // places the last request needs.
  limits.max_open_connections = 2;
  auto listener = SingleInstanceListener::start(app, 0, limits);
  ASSERT_TRUE(listener) << listener.error();
  for (int i = 0; i < 3; ++i) {
    auto c = platform::connect_to_loopback(listener->port(), 1s);
    ASSERT_TRUE(c);
    ASSERT_TRUE(platform::write_all(c->get(), b64(gone_doc) + "\n", in(1s)));
    platform::shut_down_sending(c->get());
  }  // closed at once, without waiting for the answer
  EXPECT_EQ(send_request(listener->port(), b64(doc) + "\n"), "OK");
  // Only the document of the client that waited appears, and just once.
  EXPECT_EQ(app.log(), (std::vector<std::string>{"present", "event startup-wealth-file " + Json(doc).dump()}));
}

TEST(SingleInstanceListener, ASecondListenerOnTheSamePortIsRefused) {
  FakeApp app;
  auto first = SingleInstanceListener::start(app, 0, test_limits());
  ASSERT_TRUE(first) << first.error();
  // The first listener was started on port 0, so its real port has to be asked for before a second
  // one can claim it.
  EXPECT_FALSE(SingleInstanceListener::start(app, first->port(), test_limits()));
}

}  // namespace
}  // namespace nestkeep::shell
