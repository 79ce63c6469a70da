/*
 * Sends selected links to the desktop's default handler and keeps the web view to a single window.
 * The click script catches matching clicks in the page, cancels the navigation and posts the
 * address to on_open_message. Navigations that still reach WebKit go through on_decide_policy,
 * which asks decide_link what to do. Both paths end in open_with_desktop, and because the script
 * cancels the click, one click does not launch twice.
 */
#include "link_opener.h"

#include <gtk/gtk.h>

#include <iostream>
#include <string>
#include <string_view>

#include "build_settings.h"
#include "link_policy.h"
#include "page_channel.h"

namespace frelka {

namespace {

// The script below spells this name out again, so the two must change together.
constexpr const char* kHandlerName = "frelkaOpen";

// The document's click handler: it sees the click's own modifier keys, which
// also covers clicks a script or a driver synthesises.
constexpr const char* kClickScript = R"JS(((token) => {
  const opener = window.webkit.messageHandlers.frelkaOpen;
  const external = /^(https?|mailto|tel):/i;
  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0) return;
    const anchor = event.target instanceof Element ? event.target.closest('a') : null;
    if (!(anchor instanceof HTMLAnchorElement) || !anchor.href) return;
    if (anchor.target !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    if (!external.test(anchor.href)) return;
    event.preventDefault();
    opener.postMessage(token + '\n' + anchor.href);
  });
}))JS";

// Owns the copied address passed as data and frees it on return, whether or not the launch worked.
// A failure is only logged, as the page has had its reply by then.
void on_launched(GObject*, GAsyncResult* result, gpointer data) {
  g_autofree char* uri = static_cast<char*>(data);
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri_finish(result, &error)) {
    std::cerr << build_settings::app_name << ": could not open " << uri << ": " << error->message << "\n";
    g_error_free(error);
  }
}

// Returns before the launch finishes. The address is duplicated for on_launched because the
// caller's string may be gone by then; on_open_message, for one, passes a local.
void open_with_desktop(WebKitWebView* view, const char* uri) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(view));
  GdkAppLaunchContext* launch = gdk_display_get_app_launch_context(display);
  g_app_info_launch_default_for_uri_async(uri, G_APP_LAUNCH_CONTEXT(launch), nullptr, on_launched, g_strdup(uri));
  g_object_unref(launch);
}

void on_open_message(std::string_view message, JSCValue* value, WebKitScriptMessageReply* reply, gpointer view) {
  // Only for the listed schemes.
  if (!opens_externally(message)) {
    webkit_script_message_reply_return_error_message(reply, "link not opened");
    return;
  }
  // A string_view need not end in a NUL, which the C call requires, so the address is copied
  // first.
  const std::string uri(message);
  open_with_desktop(WEBKIT_WEB_VIEW(view), uri.c_str());
  // True means the launch was requested, not that an application opened.
  JSCValue* done = jsc_value_new_boolean(jsc_value_get_context(value), TRUE);
  webkit_script_message_reply_return_value(reply, done);
  g_object_unref(done);
}

// The backstop for pages without the click handler, and the one place that
// refuses second windows.
gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer) {
  // Other decision types, such as responses, keep WebKit's default handling. The navigation cast
  // below is valid only for these two types.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const guint modifiers = webkit_navigation_action_get_modifiers(action);
  // A Ctrl-click on an https link gives kExternal, a plain click on it kDefault, and a new window
  // not opened by a link click kRefuse. A null address is passed as empty text, which has no
  // scheme and so never gives kExternal; uri is therefore not null where it is launched.
  const LinkDecision link = decide_link(
      type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION,
      webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED,
      (modifiers & (GDK_CONTROL_MASK | GDK_SHIFT_MASK)) != 0, uri != nullptr ? uri : "");
  switch (link) {
    case LinkDecision::kExternal:
      open_with_desktop(view, uri);
      // Ignoring the decision stops the view from loading the address as well, and TRUE tells
      // WebKit that the decision has been made.
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case LinkDecision::kRefuse:
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case LinkDecision::kDefault:
      // FALSE leaves the decision to WebKit, which carries on with the navigation in this window.
      return FALSE;
  }
  return FALSE;
}

}  // namespace

// The view is also the data pointer of on_open_message, which needs it to find the display to
// launch on.
void install_link_opener(WebKitWebView* view, WebKitUserContentManager* content) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  install_page_channel(view, content, {kHandlerName, kClickScript, "link not opened", "link not opened",
                                       on_open_message, view});
}

}  // namespace frelka
