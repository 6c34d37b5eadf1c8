/*
 * Reads a document under a size limit and builds the JSON that describes a document file to the
 * caller.
 */
#include "files/document_io.h"

#include "files/paths.h"
#include "platform/file_io.h"

namespace nestkeep::files {

std::expected<std::vector<std::uint8_t>, std::string> read_document_bytes(const std::string& path) {
  auto bytes = platform::read_regular_file(path, kMaxDocumentFileSize, kDocumentTooLargeText);
  // Only the message is passed on; the error number is dropped, so callers cannot branch on it.
  if (!bytes) return std::unexpected(std::move(bytes.error().message));
  return std::move(*bytes);
}

Json file_result(const std::string& path, bool encrypted) {
  Json result = Json::object();
  result["path"] = path_to_display_string(path);
  result["name"] = vorevi_file_name(path);
  result["encrypted"] = encrypted;
  return result;
}

}  // namespace nestkeep::files
