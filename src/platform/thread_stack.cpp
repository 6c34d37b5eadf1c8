#include "platform/thread_stack.h"

#include <pthread.h>

namespace nestkeep::platform {

std::expected<void, FileError> run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& fn) {
  pthread_attr_t attr;
  if (int rc = pthread_attr_init(&attr); rc != 0) return std::unexpected(file_error(rc));
  struct AttrGuard {
    pthread_attr_t* a;
    ~AttrGuard() { pthread_attr_destroy(a); }
  } guard{&attr};
  if (int rc = pthread_attr_setstacksize(&attr, stack_bytes); rc != 0) return std::unexpected(file_error(rc));
  pthread_t thread;
  auto trampoline = [](void* p) -> void* {
    (*static_cast<const std::function<void()>*>(p))();
    return nullptr;
  };
  if (int rc = pthread_create(&thread, &attr, trampoline, const_cast<std::function<void()>*>(&fn)); rc != 0) {
    return std::unexpected(file_error(rc));
  }
  pthread_join(thread, nullptr);
  return {};
}

}  // namespace nestkeep::platform
