#pragma once
#include <webkit2/webkit2.h>

namespace frelka {

// Links with target "_blank", or clicked with Ctrl or Shift, to http, https,
// mailto or tel open with the desktop's default handler; every other link
// navigates inside the window; no second window is ever opened.
void install_link_opener(WebKitWebView* view, WebKitUserContentManager* content);

}  // namespace frelka
