/*
 * Pairs an errno with readable text that also carries the number.
 */
#include "platform/file_error.h"

#include <cstring>

namespace nestkeep::platform {

std::string os_error_text(int error_number) {
  char buffer[256];
  // The GNU variant returns the text, which may lie outside `buffer`, so only the returned pointer
  // is read.
  const char* text = strerror_r(error_number, buffer, sizeof buffer);
  return std::string(text) + " (os error " + std::to_string(error_number) + ")";
}

FileError file_error(int error_number) { return FileError{error_number, os_error_text(error_number)}; }

}  // namespace nestkeep::platform
