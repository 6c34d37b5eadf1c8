#pragma once
// Reading a document file from disk.
#include <cstdint>
#include <expected>
#include <string>
#include <vector>

namespace nestkeep::files {

// The whole file, or the system's message ("No such file or directory (os
// error 2)") with nothing added.
std::expected<std::vector<std::uint8_t>, std::string> read_document_bytes(const std::string& path);

}  // namespace nestkeep::files
