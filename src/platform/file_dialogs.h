#pragma once
// The system's open and save dialogs, behind an interface free of any
// toolkit. The desktop host installs the real dialogs (GTK's native file
// chooser, shown on the main thread); a host without them answers an error.
//
// Test seam: when NESTKEEP_TEST_FILE_DIALOG names a file, every dialog step
// is answered from it instead (see run_file_dialog). Unset, nothing changes.
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_error.h"

namespace nestkeep::platform {

struct FileDialogFilter {
  std::string name;                   // shown to the user, e.g. "Nestkeep (*.nestkeep)"
  std::vector<std::string> patterns;  // e.g. "*.nestkeep"; "*" or "*.*" for all files
};

struct FileDialogRequest {
  enum class Kind { Open, Save };
  Kind kind = Kind::Open;
  std::string title;
  std::vector<FileDialogFilter> filters;  // the first is selected
  std::string suggested_name;             // save: the file name offered
  std::string initial_folder;             // save: the folder shown first (empty: the system's choice)
  std::string default_extension;          // save: added to a name typed without one ("nestkeep")
  // Save: ask before replacing an existing file. Also applies to the name
  // that gets the default extension.
  bool confirm_overwrite = true;
  // Save: the question asked when the name with the default extension added
  // is taken ("{name}" stands for the file name).
  std::string overwrite_question;
};

// A chosen path (bytes as the system gives them), nothing when the user
// cancelled, or an error. Dialog failures come from the toolkit, not from the
// system: their error number is 0 and the message is the text shown.
using FileDialogOutcome = std::expected<std::optional<std::string>, FileError>;

// What a host provides: the chooser itself, and a yes/no question for the
// overwrite confirmation of a name that got the default extension.
struct FileDialogBackend {
  std::function<FileDialogOutcome(const FileDialogRequest&)> choose;
  std::function<std::expected<bool, FileError>(const std::string& title, const std::string& question)> confirm;
};

// Installs the host's dialogs (the desktop host does this once at start-up).
void set_file_dialog_backend(FileDialogBackend backend);

// Shows the dialog and waits for the user. A save answer without an
// extension gets the default one; when that names an existing file the user
// is asked before it is returned (declining shows the chooser again).
[[nodiscard]] FileDialogOutcome run_file_dialog(const FileDialogRequest& request);

// The save dialog's rule for a typed name: `path` with "." and the default
// extension added when its file name has no extension of its own (a trailing
// dot is dropped first). Unchanged when `extension` is empty.
std::string with_default_extension(const std::string& path, const std::string& extension);

}  // namespace nestkeep::platform
