#include "automation.h"

#include <cstdlib>

namespace frelka {

#ifdef FRELKA_ALLOW_AUTOMATION

namespace {

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer view) { return WEBKIT_WEB_VIEW(view); }

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer view) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "frelka-desktop");
  webkit_application_info_set_version(info, 0, 1, 2);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), view);
}

}  // namespace

bool prepare_automation(WebKitWebContext* web_context, const ApplicationIdentity&) {
  // The driver reaches the program through the inspector server it names.
  if (std::getenv("WEBKIT_INSPECTOR_SERVER") == nullptr) return false;
  webkit_web_context_set_automation_allowed(web_context, TRUE);
  return true;
}

void attach_automation(WebKitWebContext* web_context, WebKitWebView* view) {
  g_signal_connect(web_context, "automation-started", G_CALLBACK(on_automation_started), view);
}

#else

bool prepare_automation(WebKitWebContext*, const ApplicationIdentity&) { return false; }
void attach_automation(WebKitWebContext*, WebKitWebView*) {}

#endif

}  // namespace frelka
