#include "startup.h"

#include <gtk/gtk.h>
#include <pthread.h>

#include <iostream>
#include <optional>

#include "app_context.h"
#include "http_get.h"
#include "main_window.h"

namespace frelka {

namespace {

constexpr int kFailureStatus = 101;
constexpr std::size_t kContextStackBytes = 8 * 1024 * 1024;

// What the application's "activate" handler needs and leaves behind.
struct Activation {
  const AppContext* context;
  GtkWindow* window = nullptr;
  GError* error = nullptr;
};

// The first start opens the window; a later start of the program reaches this
// instance through the session bus and only brings the window forward.
void on_activate(GtkApplication* application, gpointer data) {
  auto* activation = static_cast<Activation*>(data);
  if (activation->window != nullptr) {
    gtk_window_present(activation->window);
    return;
  }
  activation->window = open_main_window(*activation->context, application, &activation->error);
  if (activation->window == nullptr) g_application_quit(G_APPLICATION(application));
}

struct ContextJob {
  std::optional<AppContext> context;
  std::string error;
};

void* build_context(void* data) {
  auto* job = static_cast<ContextJob*>(data);
  try {
    auto built = build_app_context(inputs_from_build_settings());
    if (auto* context = std::get_if<AppContext>(&built)) {
      job->context.emplace(std::move(*context));
    } else {
      job->error = std::get<std::string>(built);
    }
  } catch (const std::exception& e) {
    job->error = e.what();
  }
  return nullptr;
}

// The context is built on its own thread with a large stack; the starting
// thread waits for it and keeps the main loop for itself.
bool build_context_on_large_stack(ContextJob& job) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kContextStackBytes);
  pthread_t thread;
  const int created = pthread_create(&thread, &attributes, build_context, &job);
  pthread_attr_destroy(&attributes);
  if (created != 0) return false;
  pthread_join(thread, nullptr);
  return true;
}

}  // namespace

int run_application() {
  ContextJob job;
  if (!build_context_on_large_stack(job)) {
    std::cerr << build_settings::app_name << ": unable to create thread with 8MiB stack\n";
    return kFailureStatus;
  }
  if (!job.context) {
    std::cerr << build_settings::app_name << ": the application context failed during creation: " << job.error << "\n";
    return kFailureStatus;
  }

  g_set_prgname(job.context->identity.package_name.data());
  g_set_application_name(job.context->identity.product_name.data());
  GError* error = nullptr;
  if (!gtk_init_with_args(nullptr, nullptr, nullptr, nullptr, nullptr, &error)) {
    std::cerr << build_settings::app_name << ": error while running the application: "
              << (error != nullptr ? error->message : "cannot open display") << "\n";
    g_clear_error(&error);
    return kFailureStatus;
  }
  http_global_init();

  const AppContext& context = *job.context;
  // One instance per user session. Without a session bus GLib runs the
  // program as a lone instance, which is the most it can do there.
  const std::string id(context.identity.identifier);
  gtk_window_set_default_icon_name(id.c_str());
  GtkApplication* application = gtk_application_new(id.c_str(), G_APPLICATION_DEFAULT_FLAGS);
  Activation activation{&context};
  g_signal_connect(application, "activate", G_CALLBACK(on_activate), &activation);
  const int status = g_application_run(G_APPLICATION(application), 0, nullptr);
  if (activation.error != nullptr) {
    std::cerr << build_settings::app_name << ": error while running the application: " << activation.error->message << "\n";
    g_clear_error(&activation.error);
    return kFailureStatus;
  }
  return status;
}

}  // namespace frelka
