// A script-message channel from the application's own document to the shell:
// the handler is registered, a script is injected into the app's origin only
// (given the page token), and a message reaches its handler only when the web
// view shows the app's origin and the message carries the token. The invoke
// bridge and the link opener are two such channels.
#pragma once
#include <webkit2/webkit2.h>

#include <string_view>

namespace frelka {

struct PageChannel {
  // The script-message handler's name (window.webkit.messageHandlers.<name>).
  const char* name;
  // An expression of one argument, the page token, run at document start.
  const char* script;
  // The error answered to a sender that is not the application's document.
  const char* refused;
  // The error answered to a message that is not a string.
  const char* invalid;
  // Called with the message after its token; it answers through reply.
  void (*on_message)(std::string_view message, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data);
  gpointer data;
};

// Installs the channel for the program's lifetime.
void install_page_channel(WebKitWebView* view, WebKitUserContentManager* content, const PageChannel& channel);

}  // namespace frelka
