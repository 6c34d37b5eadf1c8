#pragma once
// Reading a document file from disk, and the result that names a document file.
#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "bridge/json.h"
#include "files/encrypted_format.h"

namespace nestkeep::files {

// The whole file, or the system's message ("No such file or directory (os
// error 2)") with nothing added.
// The largest document file the container accepts: an encrypted file (its
// header and the largest sealed content). No plain archive is larger.
inline constexpr std::uint64_t kMaxDocumentFileSize = kEncryptedHeaderSize + kMaxSealedLength;
inline constexpr const char* kDocumentTooLargeText = "The file is larger than the largest Nestkeep document (512 MiB)";

// The whole document file; a FIFO, a device or a file above
// kMaxDocumentFileSize is refused before anything is read.
std::expected<std::vector<std::uint8_t>, std::string> read_document_bytes(const std::string& path);

// The result of a command that opened or wrote a document file:
// {"path", "name", "encrypted"}, the path and name as display text.
Json file_result(const std::string& path, bool encrypted);

}  // namespace nestkeep::files
