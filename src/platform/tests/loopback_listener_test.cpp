/*
 * Runs the loopback socket functions over real connections within this process. The tests that
 * transfer data start from connected_pair and check how a read ends: by the peer's shutdown, the
 * size limit, the deadline or a shutdown from another thread. The others cover the listener itself
 * and the process's limit on open descriptors. Listeners ask for port 0, which lets the system
 * pick a free one, and local_port tells which it was.
 */
#include "platform/loopback_listener.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <thread>

using namespace nestkeep::platform;
using namespace std::chrono_literals;

namespace {

struct Pair {
  UniqueFd listener;
  UniqueFd client;
  UniqueFd server;
};

// One thread is enough for both ends: the system completes the connection in the listener's
// backlog, so connecting returns before accept_connection is called.
Pair connected_pair() {
  Pair p;
  auto listener = listen_on_loopback(0, 4);
  EXPECT_TRUE(listener) << listener.error().message;
  auto port = local_port(listener->get());
  EXPECT_TRUE(port) << port.error().message;
  auto client = connect_to_loopback(*port, 1s);
  EXPECT_TRUE(client) << client.error().message;
  auto server = accept_connection(listener->get());
  EXPECT_TRUE(server);
  p.listener = std::move(*listener);
  p.client = std::move(*client);
  p.server = std::move(*server);
  return p;
}

// A deadline is a point in time, not a duration, so each operation needs a fresh one.
Deadline in(std::chrono::milliseconds ms) { return std::chrono::steady_clock::now() + ms; }

TEST(LoopbackListener, ReadsUntilThePeerEndsItsSendingSide) {
  auto p = connected_pair();
  ASSERT_TRUE(write_all(p.client.get(), "abc\n", in(1s)));
  // Ends only the client's sending direction; without it the read below would wait until its
  // deadline.
  shut_down_sending(p.client.get());
  auto read = read_to_end(p.server.get(), in(1s), 16);
  EXPECT_EQ(read.end, ReadEnd::complete);
  EXPECT_EQ(read.bytes, "abc\n");
  // The other direction still works after the client's shutdown.
  ASSERT_TRUE(write_all(p.server.get(), "OK", in(1s)));
  // Closing the server's end is what completes the client's read.
  p.server.reset();
  auto reply = read_to_end(p.client.get(), in(1s), 16);
  EXPECT_EQ(reply.end, ReadEnd::complete);
  EXPECT_EQ(reply.bytes, "OK");
}

TEST(LoopbackListener, ExactlyTheLimitIsAcceptedOneByteMoreIsNot) {
  // The peer ends its side in both rounds, so only the size decides: 16 bytes are complete, 17 are
  // too_large.
  for (std::size_t size : {16u, 17u}) {
    auto p = connected_pair();
    ASSERT_TRUE(write_all(p.client.get(), std::string(size, 'x'), in(1s)));
    shut_down_sending(p.client.get());
    auto read = read_to_end(p.server.get(), in(1s), 16);
    EXPECT_EQ(read.end, size == 16 ? ReadEnd::complete : ReadEnd::too_large) << size;
  }
}

TEST(LoopbackListener, AStalledPeerEndsAtTheDeadline) {
  auto p = connected_pair();
  ASSERT_TRUE(write_all(p.client.get(), "partial", in(1s)));
  // Taken before the deadline is computed, so a read that waits it out cannot measure less than
  // 150 ms.
  auto started = std::chrono::steady_clock::now();
  auto read = read_to_end(p.server.get(), in(150ms), 1024);
  EXPECT_EQ(read.end, ReadEnd::timed_out);
  EXPECT_GE(std::chrono::steady_clock::now() - started, 150ms);
  // A reader that ignored its deadline would wait for ever: a busy machine
  // may wake this one late, so the bound is far off.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
}

TEST(LoopbackListener, ShuttingDownAConnectionWakesItsReader) {
  auto p = connected_pair();
  std::thread stopper([&] {
    // The pause lets the reader block first; a shutdown that came earlier would end the read as
    // well.
    std::this_thread::sleep_for(50ms);
    shut_down_connection(p.server.get());
  });
  auto read = read_to_end(p.server.get(), in(5s), 1024);
  stopper.join();
  // Which other end is reported does not matter, only that the reader returned before its 5
  // seconds were over.
  EXPECT_NE(read.end, ReadEnd::timed_out);
}

TEST(LoopbackListener, ASecondListenerOnTheSamePortFailsAndAStoppedOneStopsAccepting) {
  auto first = listen_on_loopback(0, 4);
  ASSERT_TRUE(first) << first.error().message;
  auto port = local_port(first->get());
  ASSERT_TRUE(port);
  EXPECT_FALSE(listen_on_loopback(*port, 4));

  std::thread stopper([&] {
    std::this_thread::sleep_for(50ms);
    // Wakes the accept that blocks in the main thread, which has no deadline of its own.
    stop_accepting(first->get());
  });
  auto accepted = accept_connection(first->get());
  stopper.join();
  EXPECT_FALSE(accepted);
}

TEST(LoopbackListener, ConnectingWhereNothingListensFails) {
  auto listener = listen_on_loopback(0, 4);
  ASSERT_TRUE(listener);
  // The port has to be asked for while the listener is still open.
  auto port = local_port(listener->get());
  listener->reset();  // the port is free again, with nobody listening
  auto client = connect_to_loopback(*port, 1s);
  EXPECT_FALSE(client);
}

TEST(LoopbackListener, TheSoftDescriptorLimitIsRaisedToTheHardOne) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // Keeps the hard limit well above the 64 set below, so that there is something to raise.
  if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < 128) GTEST_SKIP() << "hard limit too low to lower";
  rlimit lowered = saved;
  // Only the soft limit goes down; an unprivileged process could not raise a lowered hard limit
  // again.
  lowered.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  EXPECT_EQ(open_descriptor_limit(), 64u);
  const std::size_t raised = raise_open_descriptor_limit();
  rlimit now{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &now), 0);
  EXPECT_EQ(now.rlim_cur, saved.rlim_max);
  EXPECT_EQ(raised, open_descriptor_limit());
  // The limit belongs to the whole process, so it is put back for the tests that follow.
  setrlimit(RLIMIT_NOFILE, &saved);
}

}  // namespace
