/*
 * Lets a WebDriver session take over the program's existing web view, in builds that define
 * FRELKA_ALLOW_AUTOMATION. prepare_automation opts the web context in, attach_automation records
 * the view and identity in the shared target, and the signal handlers read target when a session
 * starts and asks for a view. Other builds get stubs with the same signatures, so callers need no
 * conditional code.
 */
#include "automation.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace frelka {

#ifdef FRELKA_ALLOW_AUTOMATION

namespace {

// The one automated window and the identity the driver is told; set before
// any session can start.
struct AutomationTarget {
  // Borrowed without a reference, so the view must outlive any session.
  WebKitWebView* view = nullptr;
  std::string name;
  guint version[3] = {0, 0, 0};
};
AutomationTarget target;

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer) { return target.view; }

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, target.name.c_str());
  webkit_application_info_set_version(info, target.version[0], target.version[1], target.version[2]);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), nullptr);
}

}  // namespace

bool prepare_automation(WebKitWebContext* web_context, const ApplicationIdentity&) {
  // The driver reaches the program through the inspector server it names.
  if (std::getenv("WEBKIT_INSPECTOR_SERVER") == nullptr) return false;
  webkit_web_context_set_automation_allowed(web_context, TRUE);
  return true;
}

void attach_automation(WebKitWebContext* web_context, WebKitWebView* view, const ApplicationIdentity& identity) {
  target.view = view;
  target.name = std::string(identity.package_name);
  // "major.minor.micro"; a missing or unreadable part is 0.
  std::string_view rest = identity.version;
  // Each turn takes the text up to the next dot, and strtoul stops at the first non-digit:
  // "1.12.3-beta" gives 1, 12, 3 and "2.5" gives 2, 5, 0.
  for (guint& part : target.version) {
    const auto dot = rest.find('.');
    const std::string field(rest.substr(0, dot));
    part = static_cast<guint>(std::strtoul(field.c_str(), nullptr, 10));
    rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
  }
  g_signal_connect(web_context, "automation-started", G_CALLBACK(on_automation_started), nullptr);
}

#else

// Returning false tells the caller to create an ordinary view.
bool prepare_automation(WebKitWebContext*, const ApplicationIdentity&) { return false; }
void attach_automation(WebKitWebContext*, WebKitWebView*, const ApplicationIdentity&) {}

#endif

}  // namespace frelka
