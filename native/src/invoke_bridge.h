#pragma once
#include <webkit2/webkit2.h>

#include "commands.h"

namespace frelka {

// Defines, before any document script runs, `window.__FRELKA_NATIVE_SHELL__`
// and `window.__FRELKA_INVOKE__(command, args)`, and answers its calls: each
// command runs on a worker thread and its result is delivered back on the
// main loop, resolving the promise with the result or rejecting it with the
// command's error text.
void install_invoke_bridge(WebKitWebView* view, WebKitUserContentManager* content, const CommandEnvironment& env);

}  // namespace frelka
