// The benchmark's yardstick: a bare WebKitGTK window of the same size loading
// a one-line page, with no asset table, bridge or link handling. It reports
// load-finished and first-frame on standard error exactly as a traced build
// of the program does.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>

#include "startup_trace.h"

int main(int argc, char** argv) {
  if (std::getenv("WEBKIT_DISABLE_COMPOSITING_MODE") == nullptr) setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
  frelka::trace_startup(view, content);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  webkit_web_view_load_html(view, "<!doctype html><p>Frelka</p>", "about:blank");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
