// Benchmark builds only (FRELKA_STARTUP_TRACE): reports on standard error
// when the document has finished loading and when its first frame has been
// painted. Ordinary builds do not contain it.
#pragma once
#include <webkit2/webkit2.h>

namespace frelka {

void trace_startup(WebKitWebView* view, WebKitUserContentManager* content);

}  // namespace frelka
