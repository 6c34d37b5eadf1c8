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
