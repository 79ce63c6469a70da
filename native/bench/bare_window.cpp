// The benchmark's yardstick: a bare WebKitGTK window of the same size loading
// a one-line page, with no asset table, bridge or link handling. It reports
// load-finished and first-frame on standard error exactly as a traced build
// of the program does. An optional WIDTHxHEIGHT argument sizes it like a
// program window a benchmark resized (800 x 600, the program's own default,
// otherwise): the web view's backing stores grow with the window.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>

#include "startup_trace.h"

int main(int argc, char** argv) {
  if (std::getenv("WEBKIT_DISABLE_COMPOSITING_MODE") == nullptr) setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  int width = 800;
  int height = 600;
  if (argc > 1 && (std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)) {
    std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT]\n", argv[0]);
    return 2;
  }
  gtk_window_set_default_size(GTK_WINDOW(window), width, height);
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
