#include <gtest/gtest.h>

#include <cstdlib>

#include "http_get.h"

int main(int argc, char** argv) {
  // A proxy configured on the machine must not reroute the loopback servers;
  // the proxy tests set their own.
  for (const char* name : {"HTTP_PROXY", "http_proxy", "HTTPS_PROXY", "https_proxy", "ALL_PROXY", "all_proxy",
                           "NO_PROXY", "no_proxy"}) {
    unsetenv(name);
  }
  frelka::http_global_init();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
