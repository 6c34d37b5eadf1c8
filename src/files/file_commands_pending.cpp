// Placeholders for document-file command bodies that have not landed yet.
#include "files/file_commands.h"

namespace nestkeep::files {
// Returning std::unexpected puts kNotImplemented on the error side of the result, so a caller that
// tests the result sees a failure and not an empty success. The parameters stay unnamed because
// nothing reads them, which also avoids unused-parameter warnings.
CommandResult read_vorevi_file(const std::string&) { return std::unexpected(kNotImplemented); }
CommandResult open_vorevi_file_dialog() { return std::unexpected(kNotImplemented); }
CommandResult save_vorevi_file(const std::string&, const std::string&, bool, EncryptionSessions&) {
  return std::unexpected(kNotImplemented);
}
CommandResult save_vorevi_file_as_dialog(const std::string&, const std::string&, const std::optional<std::string>&,
                                         EncryptionSessions&) {
  return std::unexpected(kNotImplemented);
}
CommandResult recent_file_metadata(const std::vector<std::string>&) { return std::unexpected(kNotImplemented); }
}  // namespace nestkeep::files
