/*
 * Carries command calls from the page to worker threads and their results back to the page's
 * promises. The script posts the token and a JSON message; on_invoke parses the message and queues
 * a Job, work runs it on a pool thread, and deliver answers on the main loop. The Job is handed
 * from stage to stage and owned by one at a time, so it needs no lock.
 */
#include "invoke_bridge.h"

#include <memory>
#include <string>

#include "command_bridge.h"
#include "page_channel.h"

namespace frelka {

namespace {

// Must match the handler name written out in the script below.
constexpr const char* kHandlerName = "frelkaInvoke";
// Calls beyond 64 running at once wait in the pool's queue.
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
  CommandEnvironment env;
  GThreadPool* pool;
};

// Holds its own references to reply and js, taken in on_invoke and dropped in deliver.
struct Job {
  PreparedCall call;
  CommandEnvironment env;  // a copy: a job may outlive the window
  WebKitScriptMessageReply* reply;
  JSCContext* js;
  CommandResult result;
};

// Takes ownership of the job and frees it on return. Returning G_SOURCE_REMOVE keeps it from
// running twice on the same pointer.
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
  // The job must not be touched after this call, since deliver may already have freed it on the
  // main thread.
  g_main_context_invoke(nullptr, deliver, job);
}

void on_invoke(std::string_view message, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* bridge = static_cast<Bridge*>(data);
  PreparedOrError prepared = prepare_call(message);
  // A message that cannot be prepared is rejected at once, without using a worker.
  if (!prepared.call) {
    webkit_script_message_reply_return_error_message(reply, prepared.error.c_str());
    return;
  }
  // The extra references keep the reply and its script context alive after this callback returns,
  // until the command has finished.
  auto* job = new Job{std::move(*prepared.call), bridge->env, webkit_script_message_reply_ref(reply),
                      JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))), {}};
  g_thread_pool_push(bridge->pool, job, nullptr);
}

}  // namespace

void install_invoke_bridge(WebKitWebView* view, WebKitUserContentManager* content, const CommandEnvironment& env) {
  // The bridge lives as long as the program.
  auto* bridge = new Bridge{env, g_thread_pool_new(work, nullptr, kMaxWorkers, FALSE, nullptr)};
  install_page_channel(view, content, {kHandlerName, kBridgeScript, "commands are only available to the application",
                                       "invalid invoke message", on_invoke, bridge});
}

}  // namespace frelka
