/*
 * Answers the web view's requests for the application's scheme in three steps: WebKit calls in, a
 * pool worker looks the asset up, and the main thread builds the reply. The request stays alive
 * between them through a reference taken before the first hop and dropped after the last.
 */
#include "host/asset_scheme.h"

#include <libsoup/soup.h>

#include <memory>
#include <string>

#include "config/asset_protocol.h"
#include "host/app_origin.h"
#include "host/gobject_ref.h"
#include "host/main_thread.h"

namespace nestkeep::host {

void AssetScheme::register_on(WebKitWebContext* context) {
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
  // The context keeps a bare pointer to this object, with no destroy callback to tell it when the
  // object goes.
  webkit_web_context_register_uri_scheme(
      context, kScheme,
      [](WebKitURISchemeRequest* request, gpointer self) { static_cast<AssetScheme*>(self)->serve(request); }, this,
      nullptr);
}

void AssetScheme::serve(WebKitURISchemeRequest* request) {
  std::string uri = webkit_uri_scheme_request_get_uri(request);
  // Balanced by the GRef in the main thread callback, which adopts this reference and drops it on
  // the error return too.
  g_object_ref(request);
  pool_.post([this, uri, request] {
    auto answer = config::serve_asset(assets_, uri, kOrigin);
    auto shared = std::make_shared<decltype(answer)>(std::move(answer));
    post_to_main([request, shared] {
      GRef<WebKitURISchemeRequest> req(request);
      if (!*shared) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, shared->error().c_str());
        webkit_uri_scheme_request_finish_error(req.get(), error);
        g_error_free(error);
        return;
      }
      auto& body = (*shared)->body;
      // Copies the body, since WebKit may still read the stream after this callback has released
      // the answer.
      GBytes* bytes = g_bytes_new(body.data(), body.size());
      GRef<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
      g_bytes_unref(bytes);
      GRef<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), body.size()));
      webkit_uri_scheme_response_set_content_type(response.get(), (*shared)->content_type.c_str());
      SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
      soup_message_headers_append(headers, "Access-Control-Allow-Origin", kOrigin);
      webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
      webkit_uri_scheme_request_finish_with_response(req.get(), response.get());
    });
  });
}

}  // namespace nestkeep::host
