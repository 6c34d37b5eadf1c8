/*
 * Keeps encryption keys in a mutex-guarded map and uses them to encrypt saves without a password.
 * Each map access by path goes through locked(), which turns a failed lock, a thrown exception or
 * an already poisoned map into the same error text. The encrypting functions first take a copy of
 * the session from lookup(), then work on it with the mutex released. Storing after the file is
 * written matters, because a path key can change once the file exists. The frame builders at the
 * end prepare the buffer that is later encrypted in place.
 */
#include "files/encryption_sessions.h"

#include "files/base64.h"

#include <filesystem>
#include <system_error>
#include <type_traits>

namespace nestkeep::files {

std::string session_key_for_path(const std::string& path) {
  std::error_code error;
  // canonical() resolves links and relative parts and requires the file to
  // exist; anything it cannot resolve is looked up under its literal spelling.
  std::filesystem::path resolved = std::filesystem::canonical(std::filesystem::path(path), error);
  // A relative path to a file not yet written therefore keeps its literal spelling as key, and
  // gets an absolute one once the file exists.
  if (error) return path;
  return resolved.string();
}

EncryptionSessions::EncryptionSessions() = default;
EncryptionSessions::~EncryptionSessions() = default;  // each EncryptionSession wipes its key

// Wraps the body's result in std::expected, so callers see one error channel. The mutex is not
// recursive: a body must not call another method that locks, or it would block on itself.
template <class F>
auto EncryptionSessions::locked(F&& body) -> std::expected<decltype(body()), std::string> {
  // Locking is deferred so that lock() runs inside the try, where a std::system_error becomes an
  // error value.
  std::unique_lock<std::mutex> guard(mutex_, std::defer_lock);
  try {
    guard.lock();
  } catch (const std::system_error&) {
    return std::unexpected(encryption_session_unavailable());
  }
  // Read under the mutex, like every write to it. Nothing sets the flag back to false, so one
  // failure lasts as long as the object.
  if (poisoned_) return std::unexpected(encryption_session_unavailable());
  try {
    // A void body has no value to return, so success is an empty expected.
    if constexpr (std::is_void_v<decltype(body())>) {
      body();
      return {};
    } else {
      return body();
    }
  } catch (...) {
    // A holder that failed half-way may have left the map inconsistent; no
    // later caller gets to use it.
    poisoned_ = true;
    return std::unexpected(encryption_session_unavailable());
  }
}

std::expected<std::optional<EncryptionSession>, std::string> EncryptionSessions::lookup(const std::string& path) {
  // The return type is spelled out because the two returns, nullopt and a session, have different
  // types.
  return locked([&]() -> std::optional<EncryptionSession> {
    auto found = by_path_.find(session_key_for_path(path));
    if (found == by_path_.end()) return std::nullopt;
    return found->second;
  });
}

std::expected<void, std::string> EncryptionSessions::store(const std::string& path, const EncryptionSession& session) {
  // For a new key, operator[] first inserts a default session, which the assignment then fills.
  return locked([&] {
    // Assigning over an existing entry overwrites its key in place.
    by_path_[session_key_for_path(path)] = session;
  });
}

std::expected<void, std::string> EncryptionSessions::remove(const std::string& path) {
  return locked([&] { by_path_.erase(session_key_for_path(path)); });  // the erased session wipes itself
}

std::expected<void, std::string> EncryptionSessions::move(const std::string& source_path,
                                                          const std::string& target_path) {
  // Yields two kinds of failure: an error when the map is unusable, and false when the source has
  // no session. Both reach the caller as the same message.
  auto copied = locked([&] {
    auto found = by_path_.find(session_key_for_path(source_path));
    if (found == by_path_.end()) return false;
    // A local copy keeps the entry from being assigned to itself when both paths give one key.
    EncryptionSession copy = found->second;
    by_path_[session_key_for_path(target_path)] = copy;
    return true;
  });
  if (!copied) return std::unexpected(copied.error());
  if (!*copied) return std::unexpected(encryption_session_unavailable());
  // The target now exists on disk, so its key may differ from the one it had
  // before the write; both keys are computed afresh.
  auto removed = locked([&] {
    const std::string source_key = session_key_for_path(source_path);
    const std::string target_key = session_key_for_path(target_path);
    // Saving a document over itself gives equal keys, for example /a/x.nestkeep and
    // /a/./x.nestkeep; erasing then would drop the session just stored.
    if (source_key != target_key) by_path_.erase(source_key);
  });
  if (!removed) return std::unexpected(removed.error());
  return {};
}

// Locks directly rather than through locked(), so it still counts the entries of a poisoned map.
std::size_t EncryptionSessions::size_for_tests() {
  std::lock_guard<std::mutex> guard(mutex_);
  return by_path_.size();
}

void EncryptionSessions::poison_for_tests() {
  std::lock_guard<std::mutex> guard(mutex_);
  poisoned_ = true;
}

std::string encryption_session_unavailable() { return std::string(kSessionUnavailable); }

std::expected<std::optional<EncryptionSession>, std::string> lookup_encryption_session(EncryptionSessions& sessions,
                                                                                       const std::string& path) {
  return sessions.lookup(path);
}

std::expected<SessionEncryption, std::string> encrypt_with_path_session(EncryptionSessions& sessions,
                                                                        const std::string& path,
                                                                        std::span<const std::uint8_t> plaintext) {
  auto session = sessions.lookup(path);
  if (!session) return std::unexpected(session.error());
  SessionEncryption result;
  // No session is not an error: had_session stays false and file_bytes empty, leaving the caller
  // to decide about a plain save.
  if (!*session) return result;
  auto encrypted = encrypt_vorevi_document(**session, plaintext);
  if (!encrypted) return std::unexpected(encrypted.error());
  result.had_session = true;
  result.file_bytes = std::move(*encrypted);
  return result;
}

std::expected<bool, std::string> encrypt_frame_with_path_session(EncryptionSessions& sessions,
                                                                 const std::string& path, DocumentFrame& frame) {
  auto session = sessions.lookup(path);
  if (!session) return std::unexpected(session.error());
  if (!*session) return false;
  auto sealed = encrypt_vorevi_document_in_frame(**session, frame);
  if (!sealed) return std::unexpected(sealed.error());
  return true;
}

std::expected<DocumentFrame, std::string> decode_document_frame(std::string_view content_base64) {
  DocumentFrame frame;
  // The decoded length is known only after decoding, so the document area starts at its upper
  // bound, between room for the header and the tag.
  frame.bytes.resize(kEncryptedHeaderSize + base64_decoded_capacity(content_base64.size()) + kAuthTagSize);
  auto written = base64_decode_into(content_base64, frame.bytes.data() + kEncryptedHeaderSize);
  if (!written) return std::unexpected(std::move(written.error()));
  // Moves the tag room up against the document: "QQ==" decodes to one byte, so the frame ends at
  // header + 1 + tag.
  frame.bytes.resize(kEncryptedHeaderSize + *written + kAuthTagSize);  // shrinks: no new allocation
  return frame;
}

std::expected<DocumentFrame, std::string> document_frame_of(const DocumentContent& content) {
  // Tests whether bytes were given, not whether there are any. An empty span still takes this
  // branch and yields an empty document, which the callers must refuse.
  if (content.bytes) return make_document_frame(*content.bytes);
  return decode_document_frame(content.base64);
}

}  // namespace nestkeep::files
