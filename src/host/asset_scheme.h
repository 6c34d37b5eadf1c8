#pragma once
// The "nestkeep" URI scheme: registered as secure and CORS-enabled, it serves
// the embedded assets to the web view from memory, decompressed off the GTK
// thread.
#include <webkit2/webkit2.h>

#include "config/asset_table.h"
#include "shell/worker_pool.h"

namespace nestkeep::host {

class AssetScheme {
 public:
  explicit AssetScheme(const config::AssetTable& assets) : assets_(assets) {}
  AssetScheme(const AssetScheme&) = delete;
  AssetScheme& operator=(const AssetScheme&) = delete;

  // Registers the scheme on the context; this object must outlive it.
  void register_on(WebKitWebContext* context);

 private:
  void serve(WebKitURISchemeRequest* request);

  const config::AssetTable& assets_;
  shell::WorkerPool pool_{4};  // asset requests are served off the GTK thread
};

}  // namespace nestkeep::host
