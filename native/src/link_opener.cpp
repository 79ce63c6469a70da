#include "link_opener.h"

#include <gtk/gtk.h>

#include <iostream>

#include "link_policy.h"

namespace frelka {

namespace {

void on_launched(GObject*, GAsyncResult* result, gpointer data) {
  g_autofree char* uri = static_cast<char*>(data);
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri_finish(result, &error)) {
    std::cerr << "frelka-desktop: could not open " << uri << ": " << error->message << "\n";
    g_error_free(error);
  }
}

void open_with_desktop(WebKitWebView* view, const char* uri) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(view));
  GdkAppLaunchContext* launch = gdk_display_get_app_launch_context(display);
  g_app_info_launch_default_for_uri_async(uri, G_APP_LAUNCH_CONTEXT(launch), nullptr, on_launched, g_strdup(uri));
  g_object_unref(launch);
}

gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const guint modifiers = webkit_navigation_action_get_modifiers(action);
  const LinkDecision link = decide_link(
      type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION,
      webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED,
      (modifiers & (GDK_CONTROL_MASK | GDK_SHIFT_MASK)) != 0, uri != nullptr ? uri : "");
  switch (link) {
    case LinkDecision::kExternal:
      open_with_desktop(view, uri);
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case LinkDecision::kRefuse:
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case LinkDecision::kDefault:
      return FALSE;
  }
  return FALSE;
}

}  // namespace

void install_link_opener(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
}

}  // namespace frelka
