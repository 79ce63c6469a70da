/*
 * Connects a script-message handler to a web view and guards what reaches it. install_page_channel
 * hooks up the signal, registers the handler's name and injects the channel's script with the page
 * token. on_message then runs for each message and checks the view's origin, the value's type and
 * the token, in that order, before the channel's own handler sees the text.
 */
#include "page_channel.h"

#include <string>

#include "asset_scheme.h"
#include "page_token.h"

namespace frelka {

namespace {

// The channel is copied, but its strings and data are plain pointers, so what they point to must
// live as long as the program too.
struct Installed {
  WebKitWebView* view;
  PageChannel channel;
};

bool from_app_origin(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  // The slash closes the origin: without it, an address that merely begins with the same text
  // would match.
  const std::string prefix = std::string(kAppOrigin) + "/";
  return uri != nullptr && std::string_view(uri).starts_with(prefix);
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  const auto* installed = static_cast<const Installed*>(data);
  const PageChannel& channel = installed->channel;
  // Only the embedded document may ask, not a page the user navigated to
  // inside the window: it must be at the app's origin and carry the token
  // only the injected script knows.
  if (!from_app_origin(installed->view)) {
    webkit_script_message_reply_return_error_message(reply, channel.refused);
    return TRUE;
  }
  if (!jsc_value_is_string(value)) {
    webkit_script_message_reply_return_error_message(reply, channel.invalid);
    return TRUE;
  }
  g_autofree char* text = jsc_value_to_string(value);
  std::string_view message;
  if (!strip_page_token(text, message)) {
    webkit_script_message_reply_return_error_message(reply, channel.refused);
    return TRUE;
  }
  // message points into text, which is freed when this function returns, so a handler that answers
  // later must copy what it needs.
  channel.on_message(message, value, reply, channel.data);
  return TRUE;
}

}  // namespace

void install_page_channel(WebKitWebView* view, WebKitUserContentManager* content, const PageChannel& channel) {
  auto* installed = new Installed{view, channel};  // lives as long as the program
  // Connected before the name is registered, so that no message can arrive while nothing listens.
  g_signal_connect(content, (std::string("script-message-with-reply-received::") + channel.name).c_str(),
                   G_CALLBACK(on_message), installed);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, channel.name, nullptr);

  const std::string origin_pattern = std::string(kAppOrigin) + "/*";
  const char* allow[] = {origin_pattern.c_str(), nullptr};
  // The token is made of hex digits only, so it needs no escaping inside the quotes.
  const std::string source = std::string(channel.script) + "('" + page_token() + "');";
  WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace frelka
