// The document-file commands: reading, saving, the dialogs and encryption.
// Adding a command: one entry here and one line in web/bridge/commands.ts.
#include "files/file_catalogue.h"
#include "files/file_commands.h"

namespace nestkeep::files {
namespace {

using namespace bridge;
using A = const CommandArgs&;
using C = CommandContext&;

// The document of a save where it lies in the arguments (which outlive the
// body): its Base64 text, or the bytes it stands for where the transport
// carried them so; a missing member or one of another type is refused as
// any string argument is.
ArgResult<DocumentContent> command_arg_content(A a) {
  // Two checks: the search itself can fail, and a successful search can still yield a null pointer
  // for an absent member.
  auto member = find_arg_member(a, kContentMember);
  if (member && *member != nullptr) {
    const Json& v = **member;
    // Both accepted forms are views into the argument JSON, so a large document is not copied
    // here.
    if (v.is_binary()) return DocumentContent::of_bytes(v.get_binary());
    if (v.is_string()) return DocumentContent(v.get_ref<const std::string&>());
  }
  // Reached when the member is missing or has another type, such as the number 42. Asking for a
  // string produces the usual refusal text; the "not a document" text covers the case where that
  // request succeeds after all.
  auto refused = command_arg_string(a, kContentMember);
  return std::unexpected(refused ? invalid_args_text(kContentMember, a.command, "not a document") : refused.error());
}

// An entry holds the command's name, its kind and its body, then optionally a secret flag and the
// name of the document member. Entries that read a password with command_arg_secret set
// kCarriesSecret, and those that call command_arg_content name kContentMember; keep these in step
// when a body changes. The save entries spell out false only to reach the last field.
constexpr CatalogueEntry kEntries[] = {
    {"read_vorevi_file", CommandKind::Sync,
     [](A a, C) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       return read_vorevi_file(path);
     }},
    {"unlock_vorevi_file", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       NK_ARG(password, command_arg_secret(a, "password"));
       // The command takes the password by value and wipes its own parameter, hence the move
       // instead of a copy.
       return unlock_vorevi_file(path, std::move(password), c.sessions);
     },
     kCarriesSecret},
    {"open_vorevi_file_dialog", CommandKind::Sync, [](A, C) { return open_vorevi_file_dialog(); }},
    {"save_vorevi_file", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       NK_ARG(content, command_arg_content(a));
       // With true and no session for the path, the save is refused rather than written plain;
       // with false, an existing session still encrypts it.
       NK_ARG(expected, command_arg_bool(a, "expectedEncrypted"));
       return save_vorevi_file(path, content, expected, c.sessions);
     },
     false, kContentMember},
    {"save_vorevi_file_as_dialog", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(name, command_arg_string(a, "suggestedName"));
       NK_ARG(content, command_arg_content(a));
       // Without a source the document is written plain. With one, that path must have a session,
       // which encrypts the new file and then moves to it.
       NK_ARG(source, command_arg_optional_string(a, "sourcePath"));
       return save_vorevi_file_as_dialog(name, content, source, c.sessions);
     },
     false, kContentMember},
    {"recent_file_metadata", CommandKind::Sync,
     [](A a, C) -> CommandResult {
       // The answer holds one entry per path in the same order, duplicates included.
       NK_ARG(paths, command_arg_string_list(a, "paths"));
       return recent_file_metadata(paths);
     }},
    {"enable_vorevi_file_encryption", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       NK_ARG(content, command_arg_content(a));
       NK_ARG(password, command_arg_secret(a, "password"));
       return enable_vorevi_file_encryption(path, content, std::move(password), c.sessions);
     },
     kCarriesSecret, kContentMember},
    {"change_vorevi_file_password", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       NK_ARG(content, command_arg_content(a));
       NK_ARG(current, command_arg_secret(a, "currentPassword"));
       NK_ARG(next, command_arg_secret(a, "newPassword"));
       // Both passwords have the same type, so swapping them would compile: the first is checked
       // against the file on disk, the second encrypts the new content.
       return change_vorevi_file_password(path, content, std::move(current), std::move(next), c.sessions);
     },
     kCarriesSecret, kContentMember},
    {"disable_vorevi_file_encryption", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       NK_ARG(content, command_arg_content(a));
       NK_ARG(current, command_arg_secret(a, "currentPassword"));
       // What gets written is the content passed in, not the decrypted file; the password only has
       // to open the file on disk first.
       return disable_vorevi_file_encryption(path, content, std::move(current), c.sessions);
     },
     kCarriesSecret, kContentMember},
    {"clear_vorevi_file_encryption_session", CommandKind::Sync,
     [](A a, C c) -> CommandResult {
       NK_ARG(path, command_arg_string(a, "path"));
       // Drops only the key in memory. The file stays encrypted, and a save that expects
       // encryption fails until it is unlocked again.
       return clear_vorevi_file_encryption_session(path, c.sessions);
     }},
};

}  // namespace

// The table has static storage, so the slice stays valid after the return.
bridge::CatalogueSlice file_catalogue() { return kEntries; }

}  // namespace nestkeep::files
