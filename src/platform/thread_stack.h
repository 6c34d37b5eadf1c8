#pragma once
// Runs a function on a new thread with a given stack size and waits for it.
#include <cstddef>
#include <expected>
#include <functional>
#include <string>

namespace nestkeep::platform {
// Fails (with the system's error text) only when the thread cannot be started.
[[nodiscard]] std::expected<void, std::string> run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& fn);
// The operating system's message for an error number, then " (os error N)".
std::string os_error_text(int error_number);
}  // namespace nestkeep::platform
