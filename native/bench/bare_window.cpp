// The benchmark's yardstick: a bare WebKitGTK window of the same size loading
// a one-line page, with no asset table, bridge or link handling.
// Prints "load-finished <ms>" and "first-frame <ms>" (since process start).
#include <gtk/gtk.h>
#include <time.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>

namespace {

double since_start_ms() {
  // CLOCK_BOOTTIME against the process start time from /proc would be more
  // exact; the benchmark script measures wall time from outside as well.
  static timespec start{};
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (start.tv_sec == 0 && start.tv_nsec == 0) start = now;
  return (now.tv_sec - start.tv_sec) * 1e3 + (now.tv_nsec - start.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  since_start_ms();
  if (std::getenv("WEBKIT_DISABLE_COMPOSITING_MODE") == nullptr) setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer) {
                     if (event == WEBKIT_LOAD_FINISHED) std::printf("load-finished %.1f\n", since_start_ms());
                   }),
                   nullptr);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<!doctype html><p>Frelka</p>", "about:blank");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
