#include "invoke_bridge.h"

#include <memory>
#include <string>

#include "asset_scheme.h"
#include "command_bridge.h"
#include "page_token.h"

namespace frelka {

namespace {

constexpr const char* kHandlerName = "frelkaInvoke";
constexpr int kMaxWorkers = 64;

// Runs in the page before its own scripts. The handler is captured here so a
// later page script cannot swap it.
constexpr const char* kBridgeScript = R"JS(((token) => {
  const handler = window.webkit.messageHandlers.frelkaInvoke;
  const toError = (e) => new Error(typeof e === 'string' ? e : (e && e.message) || String(e));
  window.__FRELKA_NATIVE_SHELL__ = true;
  window.__FRELKA_INVOKE__ = (command, args) => {
    try {
      const message = JSON.stringify({ command: String(command), args: args === undefined ? {} : args });
      return handler.postMessage(token + '\n' + message).then((text) => JSON.parse(text), (e) => { throw toError(e); });
    } catch (e) {
      return Promise.reject(toError(e));
    }
  };
}))JS";

struct Bridge {
  WebKitWebView* view;
  CommandEnvironment env;
  GThreadPool* pool;
};

struct Job {
  PreparedCall call;
  CommandEnvironment env;  // a copy: a job may outlive the window
  WebKitScriptMessageReply* reply;
  JSCContext* js;
  CommandResult result;
};

gboolean deliver(gpointer data) {
  std::unique_ptr<Job> job(static_cast<Job*>(data));
  if (job->result.ok()) {
    JSCValue* value = jsc_value_new_string(job->js, to_json(*job->result.response).c_str());
    webkit_script_message_reply_return_value(job->reply, value);
    g_object_unref(value);
  } else {
    webkit_script_message_reply_return_error_message(job->reply, job->result.error.c_str());
  }
  webkit_script_message_reply_unref(job->reply);
  g_object_unref(job->js);
  return G_SOURCE_REMOVE;
}

void work(gpointer data, gpointer) {
  auto* job = static_cast<Job*>(data);
  job->result = job->call.run(job->env);
  g_main_context_invoke(nullptr, deliver, job);
}

bool from_app_origin(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  const std::string prefix = std::string(kAppOrigin) + "/";
  return uri != nullptr && std::string_view(uri).starts_with(prefix);
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* bridge = static_cast<Bridge*>(data);
  // Only the embedded document may call the commands, not a page the user
  // navigated to inside the window: it must be at the app's origin and carry
  // the token only the injected script knows.
  if (!from_app_origin(bridge->view)) {
    webkit_script_message_reply_return_error_message(reply, "commands are only available to the application");
    return TRUE;
  }
  if (!jsc_value_is_string(value)) {
    webkit_script_message_reply_return_error_message(reply, "invalid invoke message");
    return TRUE;
  }
  g_autofree char* text = jsc_value_to_string(value);
  std::string_view message;
  if (!strip_page_token(text, message)) {
    webkit_script_message_reply_return_error_message(reply, "commands are only available to the application");
    return TRUE;
  }
  PreparedOrError prepared = prepare_call(message);
  if (!prepared.call) {
    webkit_script_message_reply_return_error_message(reply, prepared.error.c_str());
    return TRUE;
  }
  auto* job = new Job{std::move(*prepared.call), bridge->env, webkit_script_message_reply_ref(reply),
                      JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))), {}};
  g_thread_pool_push(bridge->pool, job, nullptr);
  return TRUE;
}

}  // namespace

void install_invoke_bridge(WebKitWebView* view, WebKitUserContentManager* content, const CommandEnvironment& env) {
  auto* bridge = new Bridge{view, env, g_thread_pool_new(work, nullptr, kMaxWorkers, FALSE, nullptr)};
  g_signal_connect(content, (std::string("script-message-with-reply-received::") + kHandlerName).c_str(),
                   G_CALLBACK(on_message), bridge);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kHandlerName, nullptr);

  const std::string origin_pattern = std::string(kAppOrigin) + "/*";
  const char* allow[] = {origin_pattern.c_str(), nullptr};
  const std::string source = std::string(kBridgeScript) + "('" + page_token() + "');";
  WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  // The bridge lives as long as the program.
}

}  // namespace frelka
