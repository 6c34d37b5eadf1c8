#include "platform/peer_credentials.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/file_error.h"

namespace nestkeep::platform {
namespace {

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
  if (storage.ss_family != AF_INET) return std::unexpected(FileError{0, "Not an IPv4 connection"});
  const auto& in = reinterpret_cast<const sockaddr_in&>(storage);
  return Ipv4Endpoint{in.sin_addr.s_addr, in.sin_port};
}

FileError peer_not_found() { return FileError{0, "The peer's socket was not found"}; }

}  // namespace

std::expected<std::uint32_t, FileError> socket_owner_in_table(std::string_view table, Ipv4Endpoint local,
                                                              Ipv4Endpoint remote, bool v4_mapped) {
  std::size_t start = 0;
  bool header = true;
  while (start < table.size()) {
    std::size_t end = table.find('\n', start);
    if (end == std::string_view::npos) end = table.size();
    std::string_view line = table.substr(start, end - start);
    start = end + 1;
    if (header) {  // the first line names the columns
      header = false;
      continue;
    }
    // Columns: sl local_address rem_address st tx:rx tr:when retrnsmt uid ...
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size() && fields.size() < 8) {
      while (i < line.size() && line[i] == ' ') ++i;
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ') ++j;
      if (j > i) fields.push_back(line.substr(i, j - i));
      i = j;
    }
    if (fields.size() < 8) continue;
    if (!endpoint_matches(fields[1], local, v4_mapped) || !endpoint_matches(fields[2], remote, v4_mapped)) continue;
    std::uint32_t uid = 0;
    auto [ptr, ec] = std::from_chars(fields[7].data(), fields[7].data() + fields[7].size(), uid, 10);
    if (ec != std::errc() || ptr != fields[7].data() + fields[7].size()) {
      return std::unexpected(FileError{0, "Malformed socket table line"});
    }
    return uid;
  }
  return std::unexpected(peer_not_found());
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
  return uid && *uid == static_cast<std::uint32_t>(::geteuid());
}

}  // namespace nestkeep::platform
