/*
 * Finds which user owns the other end of a loopback TCP connection by matching the connection's
 * two addresses against the text of the kernel's socket tables. The socket calls give both
 * endpoints in network byte order, a whole table is read into a string, and one line walker splits
 * it into views that the matching helpers compare. Lookups pass the peer's address as local and
 * our own as remote, because the entry wanted is the one seen from the peer's side. The views
 * point into the table text, so that string must outlive each walk. The two yes-or-no checks at
 * the end turn every failure along this path into false.
 */
#include "platform/peer_credentials.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/file_error.h"

namespace nestkeep::platform {
namespace {

// The whole text must be hexadecimal digits: an empty field, a trailing character or a value above
// 32 bits gives nothing, so a damaged field cannot match by its prefix.
std::optional<std::uint32_t> parse_hex32(std::string_view text) {
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The kernel prints each 32-bit word of an address as the hexadecimal value
// of that word in memory (so the text depends on the machine's byte order);
// comparing parsed words with the words of the expected bytes works on any.
bool address_matches(std::string_view hex, const std::uint8_t* bytes, std::size_t size) {
  // Two digits per byte. This also keeps an 8-digit IPv4 field from being compared with a 16-byte
  // address, and guarantees that each 8-character slice below is complete. The size must be a
  // multiple of 4.
  if (hex.size() != size * 2) return false;
  for (std::size_t word = 0; word < size / 4; ++word) {
    auto parsed = parse_hex32(hex.substr(word * 8, 8));
    if (!parsed) return false;
    std::uint32_t expected = 0;
    std::memcpy(&expected, bytes + word * 4, 4);
    if (*parsed != expected) return false;
  }
  return true;
}

bool endpoint_matches(std::string_view field, Ipv4Endpoint endpoint, bool v4_mapped) {
  auto colon = field.find(':');
  if (colon == std::string_view::npos) return false;
  auto port = parse_hex32(field.substr(colon + 1));
  // The table prints the port as an ordinary number, unlike the address, so only the port is
  // converted from network order: port 8080 appears as 1F90.
  if (!port || *port != ntohs(endpoint.port_be)) return false;
  std::array<std::uint8_t, 16> bytes{};
  if (v4_mapped) {
    bytes[10] = 0xff;
    bytes[11] = 0xff;
    std::memcpy(bytes.data() + 12, &endpoint.address_be, 4);
    return address_matches(field.substr(0, colon), bytes.data(), 16);
  }
  std::memcpy(bytes.data(), &endpoint.address_be, 4);
  return address_matches(field.substr(0, colon), bytes.data(), 4);
}

// Reads to the end of the stream without asking for a size first, since files under /proc report a
// size of zero. Nothing is returned only when the file does not open; an empty one gives an empty
// string.
std::optional<std::string> read_proc_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

std::expected<Ipv4Endpoint, FileError> endpoint_of(int fd, bool peer) {
  sockaddr_storage storage{};
  socklen_t length = sizeof storage;
  int rc = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&storage), &length)
                : ::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length);
  if (rc != 0) return std::unexpected(file_error(errno));
  // An IPv6 socket is refused here even if it carries a v4-mapped address. Error number 0 marks a
  // failure that did not come from a system call.
  if (storage.ss_family != AF_INET) return std::unexpected(FileError{0, "Not an IPv4 connection"});
  const auto& in = reinterpret_cast<const sockaddr_in&>(storage);
  return Ipv4Endpoint{in.sin_addr.s_addr, in.sin_port};
}

FileError peer_not_found() { return FileError{0, "The peer's socket was not found"}; }

}  // namespace

namespace {

// The columns of one line of the table that the checks read:
// sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode ...
struct SocketLine {
  std::string_view local;
  std::string_view remote;
  std::string_view state;
  std::string_view uid;
  std::string_view inode;
};

// Runs of blanks count as one separator. In "0: 0100007F:1F90 0100007F:C350 01 0:0 0:0 0 1000 0
// 12345" field 1 is the local end, field 7 the owner 1000 and field 9 the inode 12345.
std::optional<SocketLine> split_socket_line(std::string_view line) {
  std::array<std::string_view, 10> fields{};
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < line.size() && count < fields.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    if (j > i) fields[count++] = line.substr(i, j - i);
    i = j;
  }
  // The owner is the eighth field, so a shorter line is unusable; a missing inode is tolerated and
  // left empty.
  if (count < 8) return std::nullopt;
  return SocketLine{fields[1], fields[2], fields[3], fields[7], count > 9 ? fields[9] : std::string_view()};
}

// Calls `visit` with each line after the header (which names the columns)
// until it answers true.
template <typename Visit>
void visit_socket_lines(std::string_view table, Visit&& visit) {
  std::size_t start = table.find('\n');
  if (start == std::string_view::npos) return;
  ++start;
  while (start < table.size()) {
    std::size_t end = table.find('\n', start);
    // A last line without a line break is still visited; the next start then lies past the end and
    // stops the loop.
    if (end == std::string_view::npos) end = table.size();
    const std::string_view line = table.substr(start, end - start);
    start = end + 1;
    // Lines that do not split are passed over without ending the walk.
    if (auto fields = split_socket_line(line); fields && visit(*fields)) return;
  }
}

std::optional<std::uint32_t> parse_decimal(std::string_view text) {
  std::uint32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// The address fields of a listener that takes connections to 127.0.0.1.
bool takes_loopback_connections(std::string_view address, bool ipv6) {
  // Put in network order so that its bytes in memory are 7F 00 00 01, as the word comparison
  // expects.
  const std::uint32_t loopback = htonl(INADDR_LOOPBACK);
  std::array<std::uint8_t, 16> bytes{};
  if (!ipv6) {
    if (address_matches(address, bytes.data(), 4)) return true;  // 0.0.0.0
    std::memcpy(bytes.data(), &loopback, 4);
    return address_matches(address, bytes.data(), 4);
  }
  // The same buffer is filled step by step, so the order matters: all zeros first, then the FF
  // marker, then the loopback address behind it.
  if (address_matches(address, bytes.data(), 16)) return true;  // ::
  bytes[10] = 0xff;
  bytes[11] = 0xff;
  if (address_matches(address, bytes.data(), 16)) return true;  // ::ffff:0.0.0.0
  std::memcpy(bytes.data() + 12, &loopback, 4);
  return address_matches(address, bytes.data(), 16);
}

}  // namespace

std::expected<SocketOwner, FileError> socket_entry_in_table(std::string_view table, Ipv4Endpoint local,
                                                            Ipv4Endpoint remote, bool v4_mapped) {
  // Stays the answer unless a line matches both ends.
  std::expected<SocketOwner, FileError> found = std::unexpected(peer_not_found());
  visit_socket_lines(table, [&](const SocketLine& line) {
    if (!endpoint_matches(line.local, local, v4_mapped) || !endpoint_matches(line.remote, remote, v4_mapped)) {
      return false;
    }
    auto uid = parse_decimal(line.uid);
    if (!uid) {
      found = std::unexpected(FileError{0, "Malformed socket table line"});
    } else {
      // A missing inode counts as not held, the same as inode 0.
      found = SocketOwner{*uid, !line.inode.empty() && line.inode != "0"};
    }
    // The first match settles the answer, even when its owner could not be read.
    return true;
  });
  return found;
}

std::expected<std::uint32_t, FileError> socket_owner_in_table(std::string_view table, Ipv4Endpoint local,
                                                              Ipv4Endpoint remote, bool v4_mapped) {
  auto entry = socket_entry_in_table(table, local, remote, v4_mapped);
  if (!entry) return std::unexpected(std::move(entry.error()));
  return entry->uid;
}

// Owners are listed once per matching socket, so the same user can appear several times, and an
// empty result means that no listener matched.
std::vector<std::uint32_t> loopback_listener_owners_in_table(std::string_view table, std::uint16_t port, bool ipv6) {
  std::vector<std::uint32_t> owners;
  visit_socket_lines(table, [&](const SocketLine& line) {
    if (line.state != "0A") return false;
    const auto colon = line.local.find(':');
    if (colon == std::string_view::npos) return false;
    const auto bound_port = parse_hex32(line.local.substr(colon + 1));
    if (!bound_port || *bound_port != port || !takes_loopback_connections(line.local.substr(0, colon), ipv6)) {
      return false;
    }
    // An owner that does not read is nobody's: it counts as another user's.
    owners.push_back(parse_decimal(line.uid).value_or(std::numeric_limits<std::uint32_t>::max()));
    return false;
  });
  return owners;
}

std::expected<std::uint32_t, FileError> loopback_peer_uid(int connected_fd) {
  auto ours = endpoint_of(connected_fd, false);
  if (!ours) return std::unexpected(ours.error());
  auto theirs = endpoint_of(connected_fd, true);
  if (!theirs) return std::unexpected(theirs.error());
  // The peer's socket: its local end is our remote end and the other way round.
  struct Table {
    const char* path;
    bool v4_mapped;
  };
  FileError last_error = peer_not_found();
  // The peer may have used an IPv6 socket for this IPv4 connection, in which case its entry is in
  // the second table only. A table that cannot be read is skipped, and the error returned is that
  // of the last one searched.
  for (Table table : {Table{"/proc/net/tcp", false}, Table{"/proc/net/tcp6", true}}) {
    auto text = read_proc_file(table.path);
    if (!text) continue;
    auto uid = socket_owner_in_table(*text, *theirs, *ours, table.v4_mapped);
    if (uid) return uid;
    last_error = uid.error();
  }
  return std::unexpected(last_error);
}

bool peer_is_current_user(int connected_fd) {
  auto uid = loopback_peer_uid(connected_fd);
  // A failed lookup is false before the owner is compared.
  return uid && *uid == static_cast<std::uint32_t>(::geteuid());
}

bool listening_end_is_current_user(int connected_fd) {
  auto ours = endpoint_of(connected_fd, false);
  auto theirs = endpoint_of(connected_fd, true);
  if (!ours || !theirs) return false;
  const auto tcp = read_proc_file("/proc/net/tcp");
  const auto tcp6 = read_proc_file("/proc/net/tcp6");
  // The IPv4 table is required, while the IPv6 one may be absent and is then left out of both
  // steps below.
  if (!tcp) return false;
  // The socket that took the connection: its local end is our remote end.
  auto accepted = socket_entry_in_table(*tcp, *theirs, *ours, false);
  if (!accepted && tcp6) accepted = socket_entry_in_table(*tcp6, *theirs, *ours, true);
  if (!accepted) return false;
  const auto me = static_cast<std::uint32_t>(::geteuid());
  // Once held, the accepted socket's own owner is decisive and the listeners are not consulted.
  if (accepted->held) return accepted->uid == me;
  // Their port is the one this process connected to, converted because the listener search takes
  // host order.
  auto owners = loopback_listener_owners_in_table(*tcp, ntohs(theirs->port_be), false);
  if (tcp6) {
    auto more = loopback_listener_owners_in_table(*tcp6, ntohs(theirs->port_be), true);
    owners.insert(owners.end(), more.begin(), more.end());
  }
  // The test for empty is needed because all_of is true on an empty range. With owners 1000 and 0
  // and this user 1000, the answer is false.
  return !owners.empty() && std::all_of(owners.begin(), owners.end(), [me](std::uint32_t uid) { return uid == me; });
}

}  // namespace nestkeep::platform
