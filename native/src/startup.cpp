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
    std::cerr << "frelka-desktop: unable to create thread with 8MiB stack\n";
    return kFailureStatus;
  }
  if (!job.context) {
    std::cerr << "frelka-desktop: the application context failed during creation: " << job.error << "\n";
    return kFailureStatus;
  }

  g_set_prgname(job.context->identity.package_name.data());
  g_set_application_name(job.context->identity.product_name.data());
  GError* error = nullptr;
  if (!gtk_init_with_args(nullptr, nullptr, nullptr, nullptr, nullptr, &error)) {
    std::cerr << "frelka-desktop: error while running the application: "
              << (error != nullptr ? error->message : "cannot open display") << "\n";
    g_clear_error(&error);
    return kFailureStatus;
  }
  http_global_init();

  const AppContext& context = *job.context;
  if (!open_main_window(context, &error)) {
    std::cerr << "frelka-desktop: error while running the application: " << error->message << "\n";
    g_clear_error(&error);
    return kFailureStatus;
  }
  gtk_main();
  return 0;
}

}  // namespace frelka
