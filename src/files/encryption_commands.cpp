// The password commands: unlock an encrypted document, enable encryption,
// change the password, remove encryption and forget a file's key session.
//
// Passwords arrive as command arguments, are used once and are overwritten
// with zeros before the command returns, on every path. They never appear in
// an error text. Key derivation (Argon2id, 64 MiB) runs on the calling
// thread, which for these synchronous commands is the dispatcher thread.
#include <string>

#include "files/atomic_write.h"
#include "files/base64.h"
#include "files/document_io.h"
#include "files/encrypted_format.h"
#include "files/encryption_sessions.h"
#include "files/file_commands.h"
#include "files/paths.h"

namespace nestkeep::files {
namespace {

constexpr const char* kRequiresDocumentFile = "File encryption requires a .nestkeep file";
constexpr const char* kEmptyDocument = "Nestkeep refuses to save an empty portfolio";

std::string decryption_failed() { return std::string(kDecryptionFailed); }

// Reads the file on disk and checks that `password` opens it. The plaintext
// and the derived key are wiped before returning. Any decryption problem, a
// plain file or a malformed header included, is VOREVI_DECRYPTION_FAILED.
std::expected<void, std::string> verify_file_password(const std::string& path, std::string_view password) {
  auto bytes = read_document_bytes(path);
  if (!bytes) return std::unexpected(std::move(bytes.error()));
  auto opened = decrypt_vorevi_document(*bytes, password);
  if (!opened) return std::unexpected(decryption_failed());
  return {};  // `opened` wipes its plaintext and key here
}

// Steps shared by enable and change: encrypt the content under a new key for
// `password`, write it, and keep the key as the file's session.
CommandResult encrypt_under_new_password(const std::string& path, const DocumentContent& content,
                                         std::string& password, EncryptionSessions& sessions) {
  auto frame = document_frame_of(content);
  if (!frame) return std::unexpected(std::move(frame.error()));
  // An empty document would become a 104-byte file that opens to nothing;
  // refused as a plain save refuses it.
  if (frame->document().empty()) return std::unexpected(std::string(kEmptyDocument));
  // Refused before the expensive derivation; the encryption would refuse it too.
  if (frame->document().size() > kMaxPlaintextLength) return std::unexpected(std::string(kInvalidEncryptedFile));

  auto session = derive_new_password_key(password);
  wipe_string(password);
  if (!session) return std::unexpected(decryption_failed());

  // Encrypted where it lies: no second copy of the content.
  if (auto sealed = encrypt_vorevi_document_in_frame(*session, *frame); !sealed) {
    return std::unexpected(std::move(sealed.error()));
  }
  if (auto written = write_portfolio_atomically(path, frame->bytes); !written) {
    return std::unexpected(std::move(written.error()));
  }
  // The file is on disk from here on; a failure only leaves the map as it was.
  if (auto stored = sessions.store(path, *session); !stored) return std::unexpected(std::move(stored.error()));
  return file_result(path, true);
}

}  // namespace

CommandResult unlock_vorevi_file(const std::string& path, std::string password, EncryptionSessions& sessions) {
  WipeOnExit wipe_password(password);
  auto bytes = read_document_bytes(path);
  if (!bytes) return std::unexpected(std::move(bytes.error()));
  auto opened = decrypt_vorevi_document(*bytes, password);
  wipe_string(password);
  if (!opened) return std::unexpected(decryption_failed());
  if (auto stored = sessions.store(path, opened->session); !stored) {
    return std::unexpected(std::move(stored.error()));
  }
  Json result = Json::object();
  result["path"] = path_to_display_string(path);
  result["name"] = vorevi_file_name(path);
  // A copy of the bytes, which the bridge writes as the Base64 text the page
  // receives (shell/lifted_strings.h), as it would any document read.
  result["contentBase64"] = Json::binary(std::vector<std::uint8_t>(opened->plaintext.begin(), opened->plaintext.end()));
  result["encrypted"] = true;
  return result;  // the decrypted bytes and the key copy are wiped on the way out
}

CommandResult enable_vorevi_file_encryption(const std::string& path, const DocumentContent& content,
                                            std::string password, EncryptionSessions& sessions) {
  WipeOnExit wipe_password(password);
  if (!is_vorevi_file_path(path)) return std::unexpected(std::string(kRequiresDocumentFile));
  // The file on disk is not examined: enabling over an encrypted file simply
  // encrypts it again under the new password.
  return encrypt_under_new_password(path, content, password, sessions);
}

CommandResult change_vorevi_file_password(const std::string& path, const DocumentContent& content,
                                          std::string current_password, std::string new_password,
                                          EncryptionSessions& sessions) {
  WipeOnExit wipe_current(current_password);
  WipeOnExit wipe_new(new_password);
  if (!is_vorevi_file_path(path)) return std::unexpected(std::string(kRequiresDocumentFile));
  // Checked against the file as it is on disk, not against the session.
  auto verified = verify_file_password(path, current_password);
  wipe_string(current_password);
  if (!verified) return std::unexpected(std::move(verified.error()));
  return encrypt_under_new_password(path, content, new_password, sessions);
}

CommandResult disable_vorevi_file_encryption(const std::string& path, const DocumentContent& content,
                                             std::string current_password, EncryptionSessions& sessions) {
  WipeOnExit wipe_current(current_password);
  if (!is_vorevi_file_path(path)) return std::unexpected(std::string(kRequiresDocumentFile));
  auto verified = verify_file_password(path, current_password);
  wipe_string(current_password);
  if (!verified) return std::unexpected(std::move(verified.error()));
  if (content.bytes) {
    if (auto written = write_portfolio_atomically(path, *content.bytes); !written) {
      return std::unexpected(std::move(written.error()));
    }
  } else {
    auto plaintext = base64_decode<SecretBytes>(content.base64);
    if (!plaintext) return std::unexpected(std::move(plaintext.error()));
    if (auto written = write_portfolio_atomically(path, *plaintext); !written) {
      return std::unexpected(std::move(written.error()));
    }
  }
  if (auto removed = sessions.remove(path); !removed) return std::unexpected(std::move(removed.error()));
  return file_result(path, false);
}

CommandResult clear_vorevi_file_encryption_session(const std::string& path, EncryptionSessions& sessions) {
  if (auto removed = sessions.remove(path); !removed) return std::unexpected(std::move(removed.error()));
  return Json(nullptr);
}

}  // namespace nestkeep::files
