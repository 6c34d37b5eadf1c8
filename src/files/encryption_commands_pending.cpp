// Placeholders for the password commands until the encrypted format lands.
#include "files/file_commands.h"

namespace nestkeep::files {
// The parameters are unnamed because nothing reads them: no file is opened and no session is
// stored, and the caller receives kNotImplemented as the error half of CommandResult.
CommandResult unlock_vorevi_file(const std::string&, std::string, EncryptionSessions&) {
  return std::unexpected(kNotImplemented);
}
CommandResult enable_vorevi_file_encryption(const std::string&, const std::string&, std::string, EncryptionSessions&) {
  return std::unexpected(kNotImplemented);
}
CommandResult change_vorevi_file_password(const std::string&, const std::string&, std::string, std::string,
                                          EncryptionSessions&) {
  return std::unexpected(kNotImplemented);
}
CommandResult disable_vorevi_file_encryption(const std::string&, const std::string&, std::string,
                                             EncryptionSessions&) {
  return std::unexpected(kNotImplemented);
}
// Answers an error instead of the null that signals success, so a caller cannot take the session
// as forgotten.
CommandResult clear_vorevi_file_encryption_session(const std::string&, EncryptionSessions&) {
  return std::unexpected(kNotImplemented);
}
}  // namespace nestkeep::files
