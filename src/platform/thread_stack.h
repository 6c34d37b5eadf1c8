#pragma once
// Runs a function on a new thread with a given stack size and waits for it.
#include <cstddef>
#include <expected>
#include <functional>

#include "platform/file_error.h"

namespace nestkeep::platform {
// Fails (with the system's error) only when the thread cannot be started.
[[nodiscard]] std::expected<void, FileError> run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& fn);
}  // namespace nestkeep::platform
