#include "platform/thread_stack.h"

#include <pthread.h>

#include <cstring>

namespace nestkeep::platform {

std::string os_error_text(int error_number) {
  char buffer[256];
  const char* text = strerror_r(error_number, buffer, sizeof buffer);
  return std::string(text) + " (os error " + std::to_string(error_number) + ")";
}

std::expected<void, std::string> run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& fn) {
  pthread_attr_t attr;
  if (int rc = pthread_attr_init(&attr); rc != 0) return std::unexpected(os_error_text(rc));
  struct AttrGuard {
    pthread_attr_t* a;
    ~AttrGuard() { pthread_attr_destroy(a); }
  } guard{&attr};
  if (int rc = pthread_attr_setstacksize(&attr, stack_bytes); rc != 0) return std::unexpected(os_error_text(rc));
  pthread_t thread;
  auto trampoline = [](void* p) -> void* {
    (*static_cast<const std::function<void()>*>(p))();
    return nullptr;
  };
  if (int rc = pthread_create(&thread, &attr, trampoline, const_cast<std::function<void()>*>(&fn)); rc != 0) {
    return std::unexpected(os_error_text(rc));
  }
  pthread_join(thread, nullptr);
  return {};
}

}  // namespace nestkeep::platform
