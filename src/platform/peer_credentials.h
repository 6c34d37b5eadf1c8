#pragma once
// Which operating-system user owns the other end of a TCP connection made
// over the loopback interface. TCP carries no credentials of its own, so the
// peer's socket is looked up in the kernel's table of TCP sockets
// (/proc/net/tcp, and /proc/net/tcp6 for an IPv6 socket using a v4-mapped
// address): the entry whose local end is our peer's address and whose remote
// end is our own address belongs to the peer, and names its owner.
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_error.h"

namespace nestkeep::platform {

// One end of an IPv4 connection: address and port in network byte order, as
// the socket calls report them.
struct Ipv4Endpoint {
  std::uint32_t address_be = 0;
  std::uint16_t port_be = 0;
};

// The owner's user id of the socket whose local end is `local` and whose
// remote end is `remote`, found in the text of /proc/net/tcp (`v4_mapped`
// false) or /proc/net/tcp6 (true, addresses written as ::ffff:a.b.c.d).
// Fails (error number 0) when no such line is present.
[[nodiscard]] std::expected<std::uint32_t, FileError> socket_owner_in_table(std::string_view table, Ipv4Endpoint local,
                                                                          Ipv4Endpoint remote, bool v4_mapped);

// What the table says of one socket: its owner, and whether a process holds
// it yet. A connection still waiting in its listener's queue is held by no
// process (inode 0); older kernels print owner 0 for it.
struct SocketOwner {
  std::uint32_t uid = 0;
  bool held = false;
};

// Like socket_owner_in_table, with whether the socket is held.
[[nodiscard]] std::expected<SocketOwner, FileError> socket_entry_in_table(std::string_view table, Ipv4Endpoint local,
                                                                        Ipv4Endpoint remote, bool v4_mapped);

// The owners of the listening sockets (state 0A) in the text of
// /proc/net/tcp (`ipv6` false) or /proc/net/tcp6 (true) that take connections
// to 127.0.0.1:`port` (host byte order): those bound to 127.0.0.1 or to every
// address (0.0.0.0; in the IPv6 table :: and the v4-mapped forms of both).
std::vector<std::uint32_t> loopback_listener_owners_in_table(std::string_view table, std::uint16_t port, bool ipv6);

// The user id that owns the peer's end of a connected loopback socket.
[[nodiscard]] std::expected<std::uint32_t, FileError> loopback_peer_uid(int connected_fd);

// True only when the peer's end is owned by this process's effective user;
// any doubt (not found, unreadable table, not IPv4) answers false.
bool peer_is_current_user(int connected_fd);

// The same check from the connecting side: true only when the socket that
// accepted this process's connection to a loopback port belongs to this
// process's effective user. The accepted socket's owner decides once a
// process holds it; while it still waits in the listener's queue, every
// listening socket that could have taken the connection must be this user's
// (and there must be one). Any doubt answers false.
bool listening_end_is_current_user(int connected_fd);

}  // namespace nestkeep::platform
