#include "platform/peer_credentials.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/loopback_listener.h"

using namespace nestkeep::platform;
using namespace std::chrono_literals;

namespace {

Ipv4Endpoint endpoint(const char* address, std::uint16_t port) {
  Ipv4Endpoint e;
  inet_pton(AF_INET, address, &e.address_be);
  e.port_be = htons(port);
  return e;
}

// A table as the kernel prints it on a little-endian machine: the listener
// (port 48173 = BC2D), our accepted socket, and the peer's socket owned by
// user 1000 (port 51234 = C822).
std::string ipv4_table() {
  std::string table =
      "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
      "   0: 0100007F:BC2D 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 1 1 0 100 0 0 10 0\n"
      "   1: 0100007F:BC2D 0100007F:C822 01 00000000:00000000 00:00000000 00000000     0        0 2 1 0 20 4 0 10 -1\n"
      "   2: 0100007F:C822 0100007F:BC2D 05 00000000:00000000 00:00000000 00000000  1000        0 3 1 0 20 4 0 10 -1\n";
  if (htonl(1) == 1) {  // big-endian machines print the words the other way round
    for (std::string::size_type at = 0; (at = table.find("0100007F", at)) != std::string::npos;) {
      table.replace(at, 8, "7F000001");
    }
  }
  return table;
}

TEST(PeerCredentials, FindsThePeersLineNotOurOwnOrTheListeners) {
  const auto table = ipv4_table();
  const auto ours = endpoint("127.0.0.1", 48173);
  const auto theirs = endpoint("127.0.0.1", 51234);
  auto uid = socket_owner_in_table(table, theirs, ours, false);
  ASSERT_TRUE(uid) << uid.error().message;
  EXPECT_EQ(*uid, 1000u);
  // Our own socket is the line with the ends swapped (owner 0 here).
  EXPECT_EQ(socket_owner_in_table(table, ours, theirs, false).value_or(99), 0u);
  // Another port, or another loopback address, matches no line.
  EXPECT_FALSE(socket_owner_in_table(table, endpoint("127.0.0.1", 51235), ours, false));
  EXPECT_FALSE(socket_owner_in_table(table, endpoint("127.0.0.2", 51234), ours, false));
  EXPECT_FALSE(socket_owner_in_table("", theirs, ours, false));
}

TEST(PeerCredentials, ReadsV4MappedAddressesOfTheIpv6Table) {
  std::string mapped = htonl(1) == 1 ? "00000000000000000000FFFF7F000001" : "0000000000000000FFFF00000100007F";
  std::string table =
      "  sl  local_address                         remote_address                        st tx_queue rx_queue tr tm->when "
      "retrnsmt   uid  timeout inode\n"
      "   0: " + mapped + ":C822 " + mapped + ":BC2D 01 00000000:00000000 00:00000000 00000000  1001        0 7 1 0\n";
  auto uid = socket_owner_in_table(table, endpoint("127.0.0.1", 51234), endpoint("127.0.0.1", 48173), true);
  ASSERT_TRUE(uid) << uid.error().message;
  EXPECT_EQ(*uid, 1001u);
}

TEST(PeerCredentials, TellsWhetherAProcessHoldsTheSocket) {
  // The peer's line of ipv4_table() has inode 3; the same line with inode 0
  // waits in its listener's queue.
  const auto ours = endpoint("127.0.0.1", 48173);
  const auto theirs = endpoint("127.0.0.1", 51234);
  auto held = socket_entry_in_table(ipv4_table(), theirs, ours, false);
  ASSERT_TRUE(held) << held.error().message;
  EXPECT_TRUE(held->held);
  EXPECT_EQ(held->uid, 1000u);
  std::string queued = ipv4_table();
  queued.replace(queued.rfind(" 3 1 0 20"), 9, " 0 1 0 20");
  auto waiting = socket_entry_in_table(queued, theirs, ours, false);
  ASSERT_TRUE(waiting) << waiting.error().message;
  EXPECT_FALSE(waiting->held);
}

// Listening sockets on port 48173 (BC2D) that take connections to 127.0.0.1:
// bound to it or to every address; other addresses, ports and states do not.
TEST(PeerCredentials, FindsTheOwnersOfTheListenersOfALoopbackPort) {
  const bool big_endian = htonl(1) == 1;
  const std::string loopback = big_endian ? "7F000001" : "0100007F";
  const std::string other = big_endian ? "7F000002" : "0200007F";
  const std::string head = "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";
  auto line = [](const std::string& local, const std::string& state, const std::string& uid) {
    return "   0: " + local + " 00000000:0000 " + state + " 00000000:00000000 00:00000000 00000000 " + uid +
           "        0 11 1 0 100 0 0 10 0\n";
  };
  const std::string table = head + line(loopback + ":BC2D", "0A", "1000") + line("00000000:BC2D", "0A", "1001") +
                            line(other + ":BC2D", "0A", "1002") + line(loopback + ":BC2E", "0A", "1003") +
                            line(loopback + ":BC2D", "01", "1004");
  EXPECT_EQ(loopback_listener_owners_in_table(table, 48173, false), (std::vector<std::uint32_t>{1000, 1001}));
  EXPECT_TRUE(loopback_listener_owners_in_table(table, 48174, true).empty());

  const std::string mapped = big_endian ? "00000000000000000000FFFF7F000001" : "0000000000000000FFFF00000100007F";
  const std::string any6(32, '0');
  const std::string v6_other = "000080FE00000000000000000000000A";
  const std::string table6 = head + line(mapped + ":BC2D", "0A", "1005") + line(any6 + ":BC2D", "0A", "1006") +
                             line(v6_other + ":BC2D", "0A", "1007");
  EXPECT_EQ(loopback_listener_owners_in_table(table6, 48173, true), (std::vector<std::uint32_t>{1005, 1006}));
}

TEST(PeerCredentials, AListenerOfThisProcessBelongsToTheCurrentUser) {
  auto listener = listen_on_loopback(0, 4);
  ASSERT_TRUE(listener);
  auto client = connect_to_loopback(*local_port(listener->get()), 1s);
  ASSERT_TRUE(client);
  // Before and after the listener takes the connection.
  EXPECT_TRUE(listening_end_is_current_user(client->get()));
  auto server = accept_connection(listener->get());
  ASSERT_TRUE(server);
  EXPECT_TRUE(listening_end_is_current_user(client->get()));
}

TEST(PeerCredentials, APeerOfThisProcessBelongsToTheCurrentUser) {
  auto listener = listen_on_loopback(0, 4);
  ASSERT_TRUE(listener);
  auto client = connect_to_loopback(*local_port(listener->get()), 1s);
  ASSERT_TRUE(client);
  auto server = accept_connection(listener->get());
  ASSERT_TRUE(server);
  auto uid = loopback_peer_uid(server->get());
  ASSERT_TRUE(uid) << uid.error().message;
  EXPECT_EQ(*uid, static_cast<std::uint32_t>(::geteuid()));
  EXPECT_TRUE(peer_is_current_user(server->get()));
}

TEST(PeerCredentials, APeerOfAnotherUserIsRecognised) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  auto listener = listen_on_loopback(0, 4);
  ASSERT_TRUE(listener);
  const std::uint16_t port = *local_port(listener->get());
  constexpr uid_t kNobody = 65534;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only async-signal-safe calls from here on.
    ::close(ready[1]);
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(3);
    char byte = 0;
    (void)::read(ready[0], &byte, 1);  // stay connected until the parent has looked
    ::_exit(0);
  }
  ::close(ready[0]);
  auto server = accept_connection(listener->get());
  std::expected<std::uint32_t, FileError> uid = std::unexpected(FileError{0, "not accepted"});
  bool same_user = true;
  if (server) {
    uid = loopback_peer_uid(server->get());
    same_user = peer_is_current_user(server->get());
  }
  ::close(ready[1]);  // lets the child end
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(uid) << uid.error().message;
  EXPECT_EQ(*uid, kNobody);
  EXPECT_FALSE(same_user);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
