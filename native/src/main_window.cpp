#include "main_window.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "asset_scheme.h"
#include "automation.h"
#include "invoke_bridge.h"
#include "link_opener.h"
#include "network_watch.h"
#ifdef FRELKA_STARTUP_TRACE
#include "startup_trace.h"
#endif

namespace frelka {

namespace {

// Local storage and caches live under the program's own name.
WebKitWebContext* create_web_context(const AppContext& context) {
  const std::string name(context.identity.package_name);
  g_autofree char* data_dir = g_build_filename(g_get_user_data_dir(), name.c_str(), nullptr);
  g_autofree char* cache_dir = g_build_filename(g_get_user_cache_dir(), name.c_str(), nullptr);
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", data_dir, "base-cache-directory", cache_dir, nullptr);
  WebKitWebContext* web_context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  // One page served from the program itself: no back-forward pages, and no
  // memory cache keeping decoded images nothing shows any more (the scene's
  // sources once their graded copies are made).
  webkit_web_context_set_cache_model(web_context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  return web_context;
}

bool trust_fixture_certificate(WebKitWebContext* web_context, const AppContext& context, GError** error) {
  if (context.webview_trusted_certificate.empty()) return true;
  GTlsCertificate* certificate = g_tls_certificate_new_from_file(context.webview_trusted_certificate.c_str(), error);
  if (certificate == nullptr) return false;
  webkit_web_context_allow_tls_certificate_for_host(web_context, certificate, context.webview_trusted_host.c_str());
  g_object_unref(certificate);
  return true;
}

gboolean on_view_close(WebKitWebView*, gpointer window) {
  gtk_widget_destroy(GTK_WIDGET(window));
  return TRUE;
}

}  // namespace

GtkWindow* open_main_window(const AppContext& context, GtkApplication* application, GError** error) {
  WebKitWebContext* web_context = create_web_context(context);
  if (!trust_fixture_certificate(web_context, context, error)) return nullptr;
  register_asset_scheme(web_context, context.assets, context.commands);
  const bool automated = prepare_automation(web_context, context.identity);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context,
                                            "user-content-manager", content, "is-controlled-by-automation",
                                            automated, nullptr));
  g_object_unref(content);
  // The document's night colour from the moment the window maps, where the
  // view would otherwise show white until the document's first paint.
  const GdkRGBA night{7 / 255.0, 20 / 255.0, 38 / 255.0, 1.0};
  webkit_web_view_set_background_color(view, &night);
  install_invoke_bridge(view, content, context.commands);
  install_link_opener(view, content);
  install_network_watch(view, content);
  if (automated) attach_automation(web_context, view, context.identity);
#ifdef FRELKA_STARTUP_TRACE
  trace_startup(view, content);
#endif

  GtkWidget* window = gtk_application_window_new(application);
  gtk_widget_set_name(window, std::string(context.window.label).c_str());
  gtk_window_set_role(GTK_WINDOW(window), std::string(context.window.label).c_str());
  gtk_window_set_title(GTK_WINDOW(window), std::string(context.window.title).c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), context.window.width, context.window.height);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  // window.close() from the document (or a driver closing the window) ends
  // the program the same way the window's close button does.
  g_signal_connect(view, "close", G_CALLBACK(on_view_close), window);

  webkit_web_view_load_uri(view, document_uri(context.window.document).c_str());
  gtk_widget_show_all(window);
  gtk_widget_grab_focus(GTK_WIDGET(view));
  return GTK_WINDOW(window);
}

}  // namespace frelka
