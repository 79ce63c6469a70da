#pragma once
#include <glib.h>

#include "app_context.h"

namespace frelka {

// Creates the web context, the window `main` and its web view, and loads the
// embedded document. The context must outlive the main loop.
bool open_main_window(const AppContext& context, GError** error);

}  // namespace frelka
