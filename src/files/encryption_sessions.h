#pragma once
// Per-file key sessions kept in memory for the life of the process: for every
// encrypted document unlocked or encrypted since start-up, the password key
// with its salt and costs (never the password), so that saves of that file are
// encrypted without asking for the password again. Nothing here is ever
// written to disk.
//
// The mutex is held only while a path key is computed and the map is read or
// changed; key derivation, encryption and file writes happen outside it.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/encrypted_format.h"

namespace nestkeep::files {

inline constexpr std::string_view kSessionUnavailable = "Encryption session is unavailable";

// The map key of a path: its canonical form (links and relative parts
// resolved) when the file exists and can be opened, else the path exactly as
// given.
std::string session_key_for_path(const std::string& path);

class EncryptionSessions {
 public:
  EncryptionSessions();
  ~EncryptionSessions();
  EncryptionSessions(const EncryptionSessions&) = delete;
  EncryptionSessions& operator=(const EncryptionSessions&) = delete;

  // A copy of the path's session (wiped by its destructor), none, or
  // "Encryption session is unavailable" when the map is unusable.
  std::expected<std::optional<EncryptionSession>, std::string> lookup(const std::string& path);
  // Stores the session under the path key; a replaced session is wiped.
  std::expected<void, std::string> store(const std::string& path, const EncryptionSession& session);
  // Removes and wipes the path key's session; a path without one is fine.
  std::expected<void, std::string> remove(const std::string& path);

  // After a save as: copies the source's session to the target's key
  // (replacing any there), then removes the source's when the two keys
  // differ. Fails with "Encryption session is unavailable" when the source
  // has no session or the map is unusable.
  std::expected<void, std::string> move(const std::string& source_path, const std::string& target_path);

  // Number of sessions held (tests).
  std::size_t size_for_tests();
  // Makes the map unusable, as after a holder failed half-way (tests).
  void poison_for_tests();

 private:
  // Runs `body` under the lock; a map left unusable by an earlier failure, or
  // a failure inside `body`, answers "Encryption session is unavailable".
  template <class F>
  auto locked(F&& body) -> std::expected<decltype(body()), std::string>;

  std::mutex mutex_;
  bool poisoned_ = false;
  std::map<std::string, EncryptionSession> by_path_;  // path key -> session
};

// The free functions the file commands call.
std::expected<std::optional<EncryptionSession>, std::string> lookup_encryption_session(EncryptionSessions& sessions,
                                                                                       const std::string& path);
std::string encryption_session_unavailable();

// Encrypts a document with the path's session for a save. None when the path
// has no session; "Encryption session is unavailable" when the map is
// unusable; VOREVI_INVALID_ENCRYPTED_FILE when the content cannot be
// encrypted (too large).
struct SessionEncryption {
  bool had_session = false;
  std::vector<std::uint8_t> file_bytes;  // the encrypted file when had_session
};
std::expected<SessionEncryption, std::string> encrypt_with_path_session(EncryptionSessions& sessions,
                                                                        const std::string& path,
                                                                        std::span<const std::uint8_t> plaintext);

// The same for a document decoded into a frame (see DocumentFrame): the frame
// is encrypted where it lies, with no second copy of a large document. True
// when the path had a session (the frame then holds the encrypted file),
// false when not (the frame is unchanged).
std::expected<bool, std::string> encrypt_frame_with_path_session(EncryptionSessions& sessions,
                                                                 const std::string& path, DocumentFrame& frame);

// Decodes a document sent as Base64 straight into a frame; the Base64
// decoder's messages on failure.
std::expected<DocumentFrame, std::string> decode_document_frame(std::string_view content_base64);

// A save's document as the call gave it: its Base64 text, or, where the
// transport carried them so, the bytes that text stands for (the desktop
// window hands a document's canonical Base64 over as its bytes, which then
// need not be written out as text and decoded again).
struct DocumentContent {
  std::string_view base64;
  std::optional<std::span<const std::uint8_t>> bytes;

  DocumentContent(std::string_view text) : base64(text) {}  // NOLINT: the text is the usual form
  DocumentContent(const std::string& text) : base64(text) {}  // NOLINT
  DocumentContent(const char* text) : base64(text) {}  // NOLINT
  static DocumentContent of_bytes(std::span<const std::uint8_t> document) {
    DocumentContent content(std::string_view{});
    content.bytes = document;
    return content;
  }
};

// The document in a frame: decoded from its text, or a copy of its bytes.
std::expected<DocumentFrame, std::string> document_frame_of(const DocumentContent& content);

}  // namespace nestkeep::files
