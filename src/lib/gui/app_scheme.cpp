/*
 * Serves the UI assets compiled into the executable over the vantrel scheme.
 * create_app_web_context makes a web context and gives it a heap SchemeSource holding the asset
 * table and the policy. It registers serve as the scheme handler; WebKit calls serve for each
 * vantrel: request and frees the SchemeSource through the destroy callback. serve rejects any
 * address off the app origin, looks the path up among the assets, and answers with the bytes plus
 * content type, policy and nosniff headers.
 */
#include "lib/gui/app_scheme.h"

#include <string>

#include "lib/gui/app_origin.h"

namespace vantrel::gui {
namespace {

struct SchemeSource {
  AssetTable assets;
  std::string content_security_policy;
};

void fail_request(WebKitURISchemeRequest* request, const char* reason) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, reason);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void serve(WebKitURISchemeRequest* request, gpointer user_data) {
  const auto* source = static_cast<const SchemeSource*>(user_data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  if (!uri || !is_app_uri(uri)) {
    fail_request(request, "Unknown host");
    return;
  }
  const char* path = webkit_uri_scheme_request_get_path(request);
  // An empty path is looked up as "/", and resolve_asset decides which file that is.
  const Asset* asset = resolve_asset(source->assets, (path && *path) ? path : "/");
  if (!asset) {
    fail_request(request, "No such file");
    return;
  }
  // The bytes are static: the stream reads them in place.
  GInputStream* stream = g_memory_input_stream_new_from_data(asset->data, static_cast<gssize>(asset->size), nullptr);
  // The exact size is given so WebKit knows the body length up front.
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(asset->size));
  const std::string mime(asset->mime);
  webkit_uri_scheme_response_set_content_type(response, mime.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // Once headers are given WebKit takes the type from them, not from
  // set_content_type: without it module scripts are refused.
  soup_message_headers_append(headers, "Content-Type", mime.c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", source->content_security_policy.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response);
  // Both objects were created here; after the response is handed over, this function's references
  // to them are dropped.
  g_object_unref(response);
  g_object_unref(stream);
}

}  // namespace

WebKitWebContext* create_app_web_context(AssetTable assets, std::string content_security_policy) {
  WebKitWebContext* context = webkit_web_context_new();
  const std::string scheme(kAppScheme);
  // The context owns this from now on; the lambda passed as the destroy callback deletes it when
  // WebKit drops the scheme handler.
  auto* source = new SchemeSource{assets, std::move(content_security_policy)};
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), serve, source,
                                         [](gpointer data) { delete static_cast<SchemeSource*>(data); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  return context;
}

}  // namespace vantrel::gui
