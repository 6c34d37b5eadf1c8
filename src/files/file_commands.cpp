// The document-file commands: read a document, save the bytes the page hands
// over (encrypted when the file has a key session), the open and save dialogs,
// and whether the recent files still exist. The bytes cross the bridge as
// standard Base64 (a read answers the bytes as a binary value, which the
// bridge writes as that text); nothing here looks inside a document.
#include <algorithm>
#include <limits>

#include "files/atomic_write.h"
#include "files/base64.h"
#include "files/document_io.h"
#include "files/encrypted_format.h"
#include "files/encryption_sessions.h"
#include "files/file_commands.h"
#include "files/paths.h"
#include "platform/file_dialogs.h"
#include "platform/file_dialogs_text.h"
#include "platform/data_dirs.h"
#include "platform/file_io.h"
#include "platform/settings_file_ops.h"

namespace nestkeep::files {

namespace {

constexpr const char* kEmptyPortfolio = "Nestkeep refuses to save an empty portfolio";

Json file_content(const std::string& path, std::vector<std::uint8_t> bytes) {
  const bool encrypted = has_encrypted_magic(bytes);
  Json result = Json::object();
  result["path"] = path_to_display_string(path);
  result["name"] = vorevi_file_name(path);
  if (encrypted) {
    // A password is needed; the unlock command reads the file again.
    result["contentBase64"] = nullptr;
  } else {
    // The bytes themselves: the bridge writes them as the Base64 text the
    // page receives where the page's string is made, without a copy of the
    // text on the way (shell/lifted_strings.h).
    result["contentBase64"] = Json::binary(std::move(bytes));
  }
  result["encrypted"] = encrypted;
  return result;
}

// The language of the dialogs, from the settings file; English when the file
// is missing, unreadable or names another language.
std::string dialog_locale() {
  // Settings are replaced atomically, so a read without the store's lock sees
  // one whole version of the file.
  auto text = platform::read_whole_file(platform::settings_file_path());
  return platform::dialog_locale_from_settings(text ? std::optional<std::string>(std::move(*text)) : std::nullopt);
}

// "All files (*.*)|*.*" -> a filter named "All files (*.*)" matching "*.*".
platform::FileDialogFilter filter_from_row(const std::string& row) {
  const auto bar = row.find('|');
  if (bar == std::string::npos) return {row, {"*"}};
  return {row.substr(0, bar), {row.substr(bar + 1)}};
}

// The decoded content of a save, in a frame that leaves room to encrypt it
// where it lies; wiped when released. An empty document is refused here,
// before it could be encrypted into a file that opens to nothing.
std::expected<DocumentFrame, std::string> decode_content(const DocumentContent& content) {
  auto frame = document_frame_of(content);
  if (!frame) return std::unexpected(std::move(frame.error()));
  if (frame->document().empty()) return std::unexpected(kEmptyPortfolio);
  return frame;
}

}  // namespace

CommandResult read_vorevi_file(const std::string& path) {
  auto bytes = read_document_bytes(path);
  if (!bytes) return std::unexpected(std::move(bytes.error()));
  return file_content(path, std::move(*bytes));
}

CommandResult open_vorevi_file_dialog() {
  const std::string locale = dialog_locale();
  platform::FileDialogRequest request;
  request.kind = platform::FileDialogRequest::Kind::Open;
  request.title = platform::dialog_text(locale, "open_title");
  request.filters = {{"Nestkeep (*.nestkeep)", {"*.nestkeep"}},
                     {"JSON (*.json)", {"*.json"}},
                     filter_from_row(platform::dialog_text(locale, "all_files"))};
  auto chosen = platform::run_file_dialog(request);
  if (!chosen) return std::unexpected(std::move(chosen.error().message));
  if (!*chosen) return Json(nullptr);
  return read_vorevi_file(**chosen);
}

CommandResult save_vorevi_file(const std::string& path, const DocumentContent& content, bool expected_encrypted,
                               EncryptionSessions& sessions) {
  auto frame = decode_content(content);
  if (!frame) return std::unexpected(std::move(frame.error()));
  // A session encrypts the save even when the page did not expect one.
  auto encrypted = encrypt_frame_with_path_session(sessions, path, *frame);
  if (!encrypted) return std::unexpected(std::move(encrypted.error()));
  if (*encrypted) {
    if (auto written = write_portfolio_atomically(path, frame->bytes); !written) {
      return std::unexpected(std::move(written.error()));
    }
    return file_result(path, true);
  }
  if (expected_encrypted) return std::unexpected(std::string(kSessionUnavailable));
  if (auto written = write_portfolio_atomically(path, frame->document()); !written) {
    return std::unexpected(std::move(written.error()));
  }
  return file_result(path, false);
}

CommandResult save_vorevi_file_as_dialog(const std::string& suggested_name, const DocumentContent& content,
                                         const std::optional<std::string>& source_path, EncryptionSessions& sessions) {
  const std::string locale = dialog_locale();
  platform::FileDialogRequest request;
  request.kind = platform::FileDialogRequest::Kind::Save;
  request.title = platform::dialog_text(locale, "save_title");
  request.filters = {{"Nestkeep (*.nestkeep)", {"*.nestkeep"}}};
  request.suggested_name = suggested_name;
  request.default_extension = std::string(kDocumentExtension);
  request.confirm_overwrite = true;
  request.overwrite_question = platform::dialog_text(locale, "replace_question");
  auto chosen = platform::run_file_dialog(request);
  if (!chosen) return std::unexpected(std::move(chosen.error().message));
  if (!*chosen) return Json(nullptr);  // cancelled: the content is not even decoded
  const std::string& target = **chosen;

  auto frame = decode_content(content);
  if (!frame) return std::unexpected(std::move(frame.error()));

  if (!source_path) {
    if (auto written = write_portfolio_atomically(target, frame->document()); !written) {
      return std::unexpected(std::move(written.error()));
    }
    return file_result(target, false);
  }

  auto encrypted = encrypt_frame_with_path_session(sessions, *source_path, *frame);
  if (!encrypted) return std::unexpected(std::move(encrypted.error()));
  if (!*encrypted) return std::unexpected(std::string(kSessionUnavailable));
  if (auto written = write_portfolio_atomically(target, frame->bytes); !written) {
    return std::unexpected(std::move(written.error()));
  }
  // The new file carries the session from now on; the old path loses it.
  if (auto moved = sessions.move(*source_path, target); !moved) return std::unexpected(std::move(moved.error()));
  return file_result(target, true);
}

CommandResult recent_file_metadata(const std::vector<std::string>& paths) {
  Json list = Json::array();
  for (const auto& path : paths) {
    Json entry = Json::object();
    entry["path"] = path;
    bool available = false;
    Json modified = nullptr;
    const auto info = platform::path_info(path, true);
    if (!info) {
      // Only "not there" makes a file unavailable; a permission problem, say,
      // does not prove it is gone.
      available = !platform::is_not_found_error(info.error().error_number);
    } else if (info->kind == platform::PathInfo::Kind::Regular) {
      available = true;
      constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
      const std::int64_t seconds = info->modified_seconds;
      if (seconds >= 0 && seconds <= (kMax - 999) / 1000) {
        modified = seconds * 1000 + info->modified_nanoseconds / 1'000'000;
      }
    }
    entry["available"] = available;
    entry["modifiedAtMs"] = std::move(modified);
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace nestkeep::files
