// Placeholder until the encrypted format lands: an empty key session type.
#include "files/encryption_sessions.h"

namespace nestkeep::files {
struct KeySession {};
EncryptionSessions::EncryptionSessions() = default;
EncryptionSessions::~EncryptionSessions() = default;
}  // namespace nestkeep::files
