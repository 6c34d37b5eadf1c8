/*
 * Declares the commands that read, save, encrypt and decrypt document files, each answering with a
 * CommandResult. Commands that may need a document's key take the caller's EncryptionSessions by
 * reference, so an unlock and a later save can work on the same set of sessions. Plain reading,
 * the open dialog and the recent-file query take none.
 */
#pragma once
// Bodies of the document-file commands.
#include <optional>
#include <string>
#include <vector>

#include "files/encryption_sessions.h"
#include "bridge/command_result.h"

namespace nestkeep::files {
CommandResult read_vorevi_file(const std::string& path);
// The password comes by value, so the body has its own string to work on and the caller's argument
// is not changed through it.
CommandResult unlock_vorevi_file(const std::string& path, std::string password, EncryptionSessions& sessions);
CommandResult open_vorevi_file_dialog();
CommandResult save_vorevi_file(const std::string& path, const DocumentContent& content, bool expected_encrypted,
                               EncryptionSessions& sessions);
// A source_path of nullopt means that no source is given, which a body can tell apart from an
// empty path.
CommandResult save_vorevi_file_as_dialog(const std::string& suggested_name, const DocumentContent& content,
                                         const std::optional<std::string>& source_path, EncryptionSessions& sessions);
CommandResult recent_file_metadata(const std::vector<std::string>& paths);
CommandResult enable_vorevi_file_encryption(const std::string& path, const DocumentContent& content,
                                            std::string password, EncryptionSessions& sessions);
CommandResult change_vorevi_file_password(const std::string& path, const DocumentContent& content,
                                          std::string current_password, std::string new_password,
                                          EncryptionSessions& sessions);
CommandResult disable_vorevi_file_encryption(const std::string& path, const DocumentContent& content,
                                             std::string current_password, EncryptionSessions& sessions);
CommandResult clear_vorevi_file_encryption_session(const std::string& path, EncryptionSessions& sessions);
}  // namespace nestkeep::files
