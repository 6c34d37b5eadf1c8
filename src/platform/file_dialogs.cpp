/*
 * Runs an open or save dialog through a replaceable backend and settles the final save path.
 * run_file_dialog picks the backend for each call: the scripted one when the environment variable
 * is set, otherwise the one the host installed. For a save it then loops over choosing, adding the
 * extension and asking about an existing file, until there is a path, a cancel or an error. The
 * installed backend is shared state behind a mutex, and must be set before the first dialog for
 * that dialog to work.
 */
#include "platform/file_dialogs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

namespace nestkeep::platform {

namespace {

std::mutex g_backend_mutex;
FileDialogBackend g_backend;

// Answers a copy, so the lock is not held while a dialog waits for the user, and a backend
// installed meanwhile does not disturb the running one.
FileDialogBackend current_backend() {
  std::lock_guard lock(g_backend_mutex);
  return g_backend;
}

constexpr const char* kTestSeamVariable = "NESTKEEP_TEST_FILE_DIALOG";
constexpr const char* kUnavailable = "The system file dialog is not available";

// The test double: answers come from the file named by the variable, one
// line per dialog step, taken from the top:
//   cancel            the user cancels
//   path=<path>       the user picks or types <path>
//   error=<text>      the dialog fails with <text>
//   replace | keep    the answer to an overwrite question
// Each step is recorded as one JSON line in "<file>.log".
class ScriptedDialogs {
 public:
  explicit ScriptedDialogs(std::string file) : file_(std::move(file)) {}

  FileDialogOutcome choose(const FileDialogRequest& request) {
    nlohmann::json filters = nlohmann::json::array();
    for (const auto& f : request.filters) filters.push_back({{"name", f.name}, {"patterns", f.patterns}});
    nlohmann::json record = {{"step", "choose"},
                             {"kind", request.kind == FileDialogRequest::Kind::Open ? "open" : "save"},
                             {"title", request.title},
                             {"filters", filters}};
    if (request.kind == FileDialogRequest::Kind::Save) {
      record["suggestedName"] = request.suggested_name;
      record["defaultExtension"] = request.default_extension;
      record["confirmOverwrite"] = request.confirm_overwrite;
    }
    auto answer = next_answer(record);
    if (!answer) return std::unexpected(std::move(answer.error()));
    if (*answer == "cancel") return std::optional<std::string>();
    // The text after the five characters of "path=" is taken as it is, so "path=/tmp/a b" gives
    // "/tmp/a b".
    if (answer->starts_with("path=")) return std::optional<std::string>(answer->substr(5));
    if (answer->starts_with("error=")) return std::unexpected(FileError{0, answer->substr(6)});
    return std::unexpected(FileError{0, "Test file dialog: unexpected answer \"" + *answer + "\" to a file choice"});
  }

  std::expected<bool, FileError> confirm(const std::string& title, const std::string& question) {
    auto answer = next_answer({{"step", "confirm"}, {"title", title}, {"question", question}});
    if (!answer) return std::unexpected(std::move(answer.error()));
    if (*answer == "replace") return true;
    if (*answer == "keep") return false;
    return std::unexpected(FileError{0, "Test file dialog: unexpected answer \"" + *answer + "\" to a question"});
  }

 private:
  // Takes one answer off the top of the script. The step is logged before the script is read, so a
  // step that finds no answer still shows in the log.
  std::expected<std::string, FileError> next_answer(const nlohmann::json& record) {
    std::lock_guard lock(mutex_);
    {
      std::ofstream log(file_ + ".log", std::ios::app | std::ios::binary);
      // Titles and names may hold bytes that are not valid UTF-8; the replace handler substitutes
      // them where dump would otherwise throw.
      log << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) return std::unexpected(FileError{0, "Test file dialog: cannot read " + file_});
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      // Scripts with CRLF line ends work too, and blank lines do not count as answers.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) lines.push_back(std::move(line));
    }
    in.close();
    if (lines.empty()) return std::unexpected(FileError{0, "Test file dialog: no answer left in " + file_});
    // Writes back everything but the first line, so the remaining answers live in the file and
    // carry over to the next dialog call.
    std::ofstream out(file_, std::ios::trunc | std::ios::binary);
    for (std::size_t i = 1; i < lines.size(); ++i) out << lines[i] << '\n';
    return lines.front();
  }

  std::string file_;
  // Static because effective_backend makes a new ScriptedDialogs for each dialog; a lock per
  // object would not keep two of them from rewriting the same script at once.
  static inline std::mutex mutex_;
};

FileDialogBackend effective_backend() {
  const char* seam = std::getenv(kTestSeamVariable);
  if (seam != nullptr && *seam != '\0') {
    // Both functions share ownership, so the object lives as long as either of them or a copy.
    auto scripted = std::make_shared<ScriptedDialogs>(seam);
    return FileDialogBackend{
        [scripted](const FileDialogRequest& r) { return scripted->choose(r); },
        [scripted](const std::string& t, const std::string& q) { return scripted->confirm(t, q); }};
  }
  return current_backend();
}

std::string replace_name_placeholder(std::string text, const std::string& name) {
  const auto at = text.find("{name}");
  // Replaces the first "{name}" only; 6 is its length. A text without it stays as it is.
  if (at != std::string::npos) text.replace(at, 6, name);
  return text;
}

}  // namespace

void set_file_dialog_backend(FileDialogBackend backend) {
  std::lock_guard lock(g_backend_mutex);
  g_backend = std::move(backend);
}

// Looks at the part after the last slash only, so a dot in a folder name does not count. With
// "nestkeep", "/a.b/plan" and "/a.b/plan." both become "/a.b/plan.nestkeep", while "plan.txt"
// stays.
std::string with_default_extension(const std::string& path, const std::string& extension) {
  if (extension.empty()) return path;
  const auto slash = path.rfind('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  std::string result = path;
  if (result.size() > name_start + 1 && result.back() == '.') result.pop_back();
  const std::string_view name = std::string_view(result).substr(name_start);
  const auto dot = name.rfind('.');
  // A dot in first place marks a hidden file, not an extension: ".plan" becomes ".plan.nestkeep".
  // A path ending in a slash has no name to extend and is returned unchanged.
  if (name.empty() || (dot != std::string_view::npos && dot > 0)) return result;
  return result + "." + extension;
}

FileDialogOutcome run_file_dialog(const FileDialogRequest& request) {
  const FileDialogBackend backend = effective_backend();
  if (!backend.choose) return std::unexpected(FileError{0, kUnavailable});
  // A working copy, since a declined overwrite changes what the next round offers; the title,
  // question and extension keep coming from the request.
  FileDialogRequest current = request;
  for (;;) {
    auto chosen = backend.choose(current);
    // Errors, cancels and open choices go back untouched; the extension rule is for saves.
    if (!chosen || !*chosen || request.kind == FileDialogRequest::Kind::Open) return chosen;
    const std::string typed = **chosen;
    std::string path = with_default_extension(typed, request.default_extension);
    // The chooser itself asks about the name as typed; a name that only now
    // got its extension is asked about here.
    if (path == typed || !request.confirm_overwrite) return path;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(path), ec)) return path;
    // Without a way to ask, the save ends in an error rather than answering a path that would
    // replace the file unasked.
    if (!backend.confirm) return std::unexpected(FileError{0, kUnavailable});
    const std::string file_name = std::filesystem::path(path).filename().string();
    auto replace = backend.confirm(request.title, replace_name_placeholder(request.overwrite_question, file_name));
    if (!replace) return std::unexpected(std::move(replace.error()));
    if (*replace) return path;
    // Back to the chooser, in the same folder with the same name.
    current.suggested_name = file_name;
    // After declining "/docs/plan.nestkeep" the chooser opens in "/docs" offering "plan.nestkeep".
    // Accepting that name again returns it directly, because it now has its extension and the
    // chooser does the asking.
    current.initial_folder = std::filesystem::path(path).parent_path().string();
  }
}

}  // namespace nestkeep::platform
