/*
 * Answers the page's requests on the application's own scheme, from the embedded table or through
 * the relay. on_scheme_request splits them by path: an asset is decompressed and finished at once,
 * while a relay request that needs forwarding becomes a RelayJob that a pool thread fills in and
 * hands back to the main context. Both ways end in finish, except for an asset that cannot be
 * served, which ends as an error.
 */
#include "asset_scheme.h"

#include <libsoup/soup.h>

#include <memory>
#include <string>

#include "relay.h"

namespace frelka {

namespace {

// The pool runs at most this many relay jobs at once; further ones wait in its queue.
constexpr int kMaxRelayWorkers = 16;

struct Scheme {
  const AssetTable* table;
  CommandEnvironment env;
  GThreadPool* relay_pool;
};

// The job has one owner at a time: on_relay_request creates it, relay_work fills in the answer,
// deliver_relay deletes it. No lock is needed because it is handed over whole.
struct RelayJob {
  WebKitURISchemeRequest* request;
  CommandEnvironment env;  // a copy: a job may outlive the window
  RelayRoute route;
  RelayAnswer answer;
};

void finish(WebKitURISchemeRequest* request, int status, const char* reason, std::string bytes,
            const std::optional<std::string>& content_type,
            const std::vector<std::pair<std::string, std::string>>& extra_headers) {
  // Read before the move below, which leaves bytes with unspecified contents.
  const gsize size = bytes.size();
  // The string object lives on the heap so that its data stays put, short strings included, until
  // the last reference to the GBytes goes and the callback deletes it.
  auto* owned = new std::string(std::move(bytes));
  GBytes* body = g_bytes_new_with_free_func(owned->data(), size, [](gpointer p) { delete static_cast<std::string*>(p); },
                                            owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  g_bytes_unref(body);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
  g_object_unref(stream);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  if (content_type) {
    webkit_uri_scheme_response_set_content_type(response, content_type->c_str());
    // The same type as a header, so the document's own fetches see it too.
    soup_message_headers_append(headers, "Content-Type", content_type->c_str());
  }
  for (const auto& [name, value] : extra_headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(status), reason);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

void finish_relay(WebKitURISchemeRequest* request, RelayAnswer answer) {
  finish(request, answer.status, answer.reason.empty() ? nullptr : answer.reason.c_str(), std::move(answer.body),
         answer.content_type, answer.headers);
}

// Runs on the main context. The request's reference is dropped after the answer has gone out, and
// G_SOURCE_REMOVE keeps the callback from running again on a deleted job.
gboolean deliver_relay(gpointer data) {
  std::unique_ptr<RelayJob> job(static_cast<RelayJob*>(data));
  finish_relay(job->request, std::move(job->answer));
  g_object_unref(job->request);
  return G_SOURCE_REMOVE;
}

void relay_work(gpointer data, gpointer) {
  auto* job = static_cast<RelayJob*>(data);
  job->answer = forward(job->env, job->route);
  // The main thread may delete the job before this call returns, so nothing may touch it
  // afterwards.
  g_main_context_invoke(nullptr, deliver_relay, job);
}

// The query of the request's URI, without its "?" (and never a fragment).
std::string_view query_of(const char* uri) {
  if (uri == nullptr) return {};
  std::string_view text(uri);
  // The fragment is cut first, so a "?" inside it is not taken for a query: "/api/x#a?b" gives an
  // empty view, "/api/x?a=1#b" gives "a=1".
  const auto hash = text.find('#');
  if (hash != std::string_view::npos) text = text.substr(0, hash);
  const auto question = text.find('?');
  return question == std::string_view::npos ? std::string_view{} : text.substr(question + 1);
}

void on_relay_request(Scheme& scheme, WebKitURISchemeRequest* request, std::string_view path) {
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  RelayRoute route = route_relay(scheme.env, method != nullptr ? method : "GET", path,
                                 query_of(webkit_uri_scheme_request_get_uri(request)));
  if (route.immediate) {
    finish_relay(request, std::move(*route.immediate));
    return;
  }
  // The added reference keeps the request alive until deliver_relay releases it.
  auto* job = new RelayJob{WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)), scheme.env, std::move(route), {}};
  g_thread_pool_push(scheme.relay_pool, job, nullptr);
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* scheme = static_cast<Scheme*>(data);
  const char* raw_path = webkit_uri_scheme_request_get_path(request);
  const std::string_view path = raw_path != nullptr ? raw_path : "/";
  if (is_relay_path(path)) {
    on_relay_request(*scheme, request, path);
    return;
  }
  auto asset = scheme->table->serve(path);
  // An unknown path does not end here, since serve falls back to the document; a missing document
  // or a failed decompression does.
  if (!asset) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "asset could not be served");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  finish(request, 200, "OK", std::move(asset->bytes), std::string(asset->mime_type), {});
}

}  // namespace

std::string document_uri(std::string_view document) {
  return std::string(kAppOrigin) + "/" + std::string(document);
}

void register_asset_scheme(WebKitWebContext* web_context, const AssetTable& table, const CommandEnvironment& env) {
  const std::string scheme_name(kAppScheme);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme_name.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme_name.c_str());
  // Lives as long as the program.
  auto* scheme = new Scheme{&table, env, g_thread_pool_new(relay_work, nullptr, kMaxRelayWorkers, FALSE, nullptr)};
  webkit_web_context_register_uri_scheme(web_context, scheme_name.c_str(), on_scheme_request, scheme, nullptr);
}

}  // namespace frelka
