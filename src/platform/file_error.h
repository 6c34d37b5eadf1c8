#pragma once
// The platform layer's one error type. Every fallible function of this folder
// (files, sockets, processes, threads, dialogs) answers
// std::expected<T, FileError>; the command body above turns the error into its
// text once (usually `.message`).
#include <string>

namespace nestkeep::platform {

// An operating-system failure: its errno (0 when there is none, for instance
// a failure reported by a library as text) and the text shown to the user
// ("<message> (os error N)", or a fixed text). A special outcome is a named
// constant compared on `error_number`.
struct FileError {
  int error_number = 0;
  std::string message;
};

// The error for an errno, with os_error_text as its message.
FileError file_error(int error_number);

// The operating system's message for an error number, then " (os error N)".
std::string os_error_text(int error_number);

}  // namespace nestkeep::platform
