// Remote control by WebKitWebDriver, for the real-window tests. Only a build
// whose settings allow automation contains it, and even then it engages only
// when the driver started the program; every other build behaves as if this
// file did not exist.
#pragma once
#include <webkit2/webkit2.h>

#include "app_context.h"

namespace frelka {

// True when automation is compiled in and the driver launched this process;
// the main web view must then be created as controlled by automation.
bool prepare_automation(WebKitWebContext* web_context, const ApplicationIdentity& identity);

// Hands the main web view to the driver's session.
void attach_automation(WebKitWebContext* web_context, WebKitWebView* view, const ApplicationIdentity& identity);

}  // namespace frelka
