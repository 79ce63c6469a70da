// Tells the application's document when GLib's network monitor says the
// machine's network comes or goes, over a page channel: the page asks with
// the state it knows and the answer comes when the shell's differs.
#pragma once
#include <webkit2/webkit2.h>

namespace frelka {

void install_network_watch(WebKitWebView* view, WebKitUserContentManager* content);

}  // namespace frelka
