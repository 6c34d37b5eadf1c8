#include "platform/opener.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/file_error.h"
#include "platform/unique_fd.h"

namespace nestkeep::platform {
namespace {

// A URI the desktop can be given as one argument: a scheme, a colon, and
// printable ASCII only (no blank that a handler could split on, no leading
// "-" that a program could take for an option).
bool is_well_formed_uri(const std::string& uri) {
  std::size_t colon = uri.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!alpha(uri[0])) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    char c = uri[i];
    if (!alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  for (unsigned char c : uri) {
    if (c <= 0x20 || c >= 0x7f) return false;
  }
  return true;
}

// Test seam: with NESTKEEP_TEST_OPENER_LOG set, each address is appended as
// one line to that file instead of being opened.
std::expected<void, FileError> record_for_tests(const char* log_path, const std::string& uri) {
  UniqueFd fd(::open(log_path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
  if (!fd) return std::unexpected(file_error(errno));
  std::string line = uri + "\n";
  const ssize_t written = ::write(fd.get(), line.data(), line.size());
  if (written != static_cast<ssize_t>(line.size())) return std::unexpected(file_error(written < 0 ? errno : EIO));
  return {};
}

}  // namespace

std::expected<void, FileError> open_with_default_handler(const std::string& checked_url) {
  if (!is_well_formed_uri(checked_url)) return std::unexpected(FileError{0, "the address is not a well-formed URI"});
  if (const char* log_path = std::getenv("NESTKEEP_TEST_OPENER_LOG"); log_path != nullptr && *log_path != '\0') {
    return record_for_tests(log_path, checked_url);
  }
  // GIO finds the desktop's default application for the scheme and starts it
  // with the URI as one argument of its command line; no shell is involved.
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(checked_url.c_str(), nullptr, &error)) {
    std::unique_ptr<GError, decltype(&g_error_free)> owned(error, &g_error_free);
    return std::unexpected(FileError{0, error != nullptr ? error->message : "the desktop reported a failure"});
  }
  return {};
}

}  // namespace nestkeep::platform
