#pragma once
#include <gtk/gtk.h>

#include "app_context.h"

namespace frelka {

// Creates the web context, the window `main` (a window of the application, so
// the application ends when it closes) and its web view, and loads the
// embedded document. The context must outlive the main loop.
GtkWindow* open_main_window(const AppContext& context, GtkApplication* application, GError** error);

}  // namespace frelka
