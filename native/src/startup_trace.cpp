#include "startup_trace.h"

#include <cstdio>

namespace frelka {

namespace {

// Two animation frames after the DOM is ready: the second callback runs only
// once the first frame with the document's content has been painted.
constexpr const char* kFrameScript =
    "document.addEventListener('DOMContentLoaded', () => requestAnimationFrame(() => requestAnimationFrame(() =>"
    " window.webkit.messageHandlers.frelkaTrace.postMessage('first-frame'))));";

void report(const char* event) {
  std::fprintf(stderr, "frelka-trace %s\n", event);
  std::fflush(stderr);
}

}  // namespace

void trace_startup(WebKitWebView* view, WebKitUserContentManager* content) {
  g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer) {
                     if (event == WEBKIT_LOAD_FINISHED) report("load-finished");
                   }),
                   nullptr);
  g_signal_connect(content, "script-message-received::frelkaTrace",
                   G_CALLBACK(+[](WebKitUserContentManager*, gpointer, gpointer) { report("first-frame"); }), nullptr);
  webkit_user_content_manager_register_script_message_handler(content, "frelkaTrace");
  WebKitUserScript* script = webkit_user_script_new(kFrameScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace frelka
