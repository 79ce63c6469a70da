#include "network_watch.h"

#include <deque>
#include <string>
#include <string_view>

#include "page_channel.h"

namespace frelka {

namespace {

constexpr const char* kHandlerName = "frelkaNetwork";
// A reload leaves its page's question unanswered; beyond this many the oldest
// is answered at once (a live page simply asks again).
constexpr std::size_t kMaxWaiting = 8;

// Asks with the state the page knows; each answer is a change, published on
// the document and as a "frelka-network" event, and the page asks again.
constexpr const char* kWatchScript = R"JS(((token) => {
  const handler = window.webkit.messageHandlers.frelkaNetwork;
  const ask = (known) => handler.postMessage(token + '\n' + known).then((state) => {
    if (state !== 'online' && state !== 'offline') return;
    document.documentElement.dataset.shellNetwork = state;
    window.dispatchEvent(new CustomEvent('frelka-network', { detail: { online: state === 'online' } }));
    ask(state);
  }, () => {});
  ask('unknown');
}))JS";

struct Waiting {
  WebKitScriptMessageReply* reply;
  JSCContext* js;
};

struct Watch {
  GNetworkMonitor* monitor;
  std::string state;  // what the waiting pages know
  std::deque<Waiting> waiting;
};

const char* state_of(GNetworkMonitor* monitor) {
  return g_network_monitor_get_network_available(monitor) ? "online" : "offline";
}

void answer(Waiting waiting, const char* state) {
  JSCValue* value = jsc_value_new_string(waiting.js, state);
  webkit_script_message_reply_return_value(waiting.reply, value);
  g_object_unref(value);
  webkit_script_message_reply_unref(waiting.reply);
  g_object_unref(waiting.js);
}

void on_ask(std::string_view known, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* watch = static_cast<Watch*>(data);
  Waiting waiting{webkit_script_message_reply_ref(reply), JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)))};
  const char* state = state_of(watch->monitor);
  watch->state = state;
  if (known != state) {
    answer(waiting, state);
    return;
  }
  if (watch->waiting.size() >= kMaxWaiting) {
    answer(watch->waiting.front(), state);
    watch->waiting.pop_front();
  }
  watch->waiting.push_back(waiting);
}

void on_changed(GObject*, GParamSpec*, gpointer data) {
  auto* watch = static_cast<Watch*>(data);
  const char* state = state_of(watch->monitor);
  if (watch->state == state) return;
  watch->state = state;
  // Every waiting page knew the state before this change.
  std::deque<Waiting> waiting;
  waiting.swap(watch->waiting);
  for (const Waiting& entry : waiting) answer(entry, state);
}

}  // namespace

void install_network_watch(WebKitWebView* view, WebKitUserContentManager* content) {
  GNetworkMonitor* monitor = g_network_monitor_get_default();
  auto* watch = new Watch{monitor, state_of(monitor), {}};  // lives as long as the program
  g_signal_connect(watch->monitor, "notify::network-available", G_CALLBACK(on_changed), watch);
  install_page_channel(view, content, {kHandlerName, kWatchScript, "network state is only for the application",
                                       "invalid network message", on_ask, watch});
}

}  // namespace frelka
