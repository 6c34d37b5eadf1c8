// The shell's commands that act outside the page: external links, quit, and
// the document named on the command line.
#include "files/file_commands.h"
#include "files/paths.h"
#include "platform/opener.h"
#include "platform/opener_url.h"
#include "shell/shell_commands.h"
#include "shell/single_instance.h"
#include "text/utf8.h"

namespace nestkeep::shell {

CommandResult open_external_url(bridge::AppHandle&, const std::string& url) {
  auto parsed = platform::parse_absolute_url(url);
  if (!parsed) return std::unexpected(std::string("External URL is invalid"));
  if (parsed->scheme != "https" || !parsed->host || parsed->host->empty()) {
    return std::unexpected(std::string("External URL must use HTTPS"));
  }
  // The address that was checked is the one opened: the parsed URL in its
  // normal form, never the text as received.
  auto opened = platform::open_with_default_handler(parsed->href());
  if (!opened) return std::unexpected("Unable to open the external URL: " + opened.error().message);
  return Json(nullptr);
}

CommandResult quit_app(bridge::AppHandle& app) {
  // The exit runs on the event loop once this answer has gone out.
  app.request_exit(0);
  return Json(nullptr);
}

CommandResult startup_vorevi_file(const std::vector<std::string>& command_line) {
  auto path = startup_file_argument(command_line);
  if (!path) return Json(nullptr);
  // The page keeps paths as text: a path whose bytes are not UTF-8 would come
  // back changed, and a save would then write another file. It is refused.
  if (!text::is_valid_utf8(*path)) {
    return std::unexpected("The document path is not valid UTF-8 text and cannot be opened: " +
                           files::path_to_display_string(*path));
  }
  // Read by its absolute path, so that the page keeps a path that still
  // names the file after the working folder changes (recent files).
  return files::read_vorevi_file(absolute_startup_path(*path).value_or(*path));
}

CommandResult startup_vorevi_file(bridge::AppHandle& app, const std::vector<std::string>& command_line) {
  if (auto restarted = app.restarted_page_document()) {
    if (restarted->empty()) return Json(nullptr);
    return files::read_vorevi_file(*restarted);
  }
  return startup_vorevi_file(command_line);
}

CommandResult note_open_document(bridge::AppHandle& app, const std::string& path) {
  // A path the page could not open again (not UTF-8 text, a zero byte) is
  // kept as none.
  const bool usable = text::is_valid_utf8(path) && path.find('\0') == std::string::npos;
  app.note_open_document(usable ? path : std::string());
  return Json(nullptr);
}

}  // namespace nestkeep::shell
