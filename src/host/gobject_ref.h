#pragma once
// Ownership of one GObject reference.
#include <glib-object.h>

#include <memory>

namespace nestkeep::host {

template <class T>
struct GObjectDeleter {
  void operator()(T* p) const {
    if (p) g_object_unref(p);
  }
};
template <class T>
using GRef = std::unique_ptr<T, GObjectDeleter<T>>;

}  // namespace nestkeep::host
