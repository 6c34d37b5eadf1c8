#include "files/document_io.h"

#include "platform/file_io.h"

namespace nestkeep::files {

std::expected<std::vector<std::uint8_t>, std::string> read_document_bytes(const std::string& path) {
  auto bytes = platform::read_file_bytes(path);
  if (!bytes) return std::unexpected(std::move(bytes.error().message));
  return std::move(*bytes);
}

}  // namespace nestkeep::files
