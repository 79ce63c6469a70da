// frelka-desktop: one window whose web view shows the embedded user interface.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "memory_policy.h"
#include "startup.h"

int main() {
  // Accelerated compositing is off unless the user already chose (any value,
  // even an empty one, is left alone). Must happen before GTK or WebKit start.
  if (std::getenv("WEBKIT_DISABLE_COMPOSITING_MODE") == nullptr) {
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  }
  frelka::limit_allocator_arenas();
  const int status = frelka::run_application();
  // Commands still in flight on worker threads must not race the process's
  // static teardown: leave without it.
  std::fflush(nullptr);
  _exit(status);
}
