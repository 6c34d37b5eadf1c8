#pragma once
// File helpers shared by the pack Parts: SHA-256 of bytes and files, whole
// files written durably.
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace nestkeep::local_ai {

inline constexpr std::size_t kPackReadBlock = 1'048'576;

// 64 lower-case hexadecimal digits.
std::string sha256_hex(std::span<const std::uint8_t> bytes);
std::string sha256_hex(std::string_view bytes);
bool sha256_matches(std::string_view bytes, std::string_view expected);
// Reads the file in 1 MiB blocks; "AI_PACK_FILE_UNREADABLE" when it cannot.
std::expected<std::string, std::string> sha256_file_hex(const std::string& path);
// The same for an open file, read from its current offset.
std::expected<std::string, std::string> sha256_fd_hex(int fd);
// The file holds exactly `bytes`, flushed to the disk; else
// "AI_PACK_STORAGE_UNAVAILABLE".
std::expected<void, std::string> write_pack_file(const std::string& path, std::string_view bytes);
// Whole small file (at most `limit` bytes, else nothing).
std::expected<std::string, std::string> read_small_file(const std::string& path, std::uint64_t limit);

}  // namespace nestkeep::local_ai
