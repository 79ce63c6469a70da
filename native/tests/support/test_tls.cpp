/*
 * Finds or generates the certificates once per process: the lambda behind a function-local static
 * runs make_material on the first call and turns the directory it returns into five file paths,
 * which later calls share. A failed attempt throws and leaves the static unset, so the next call
 * tries again.
 */
#include "test_tls.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace frelka::test {

namespace {

std::string make_material() {
  if (const char* dir = std::getenv("FRELKA_TEST_TLS_DIR")) {
    // A directory without trusted/ca.pem falls through to generation instead of failing here.
    if (std::filesystem::exists(std::filesystem::path(dir) / "trusted" / "ca.pem")) return dir;
  }
  char pattern[] = "/tmp/frelka-test-tls-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (dir == nullptr) throw std::runtime_error("mkdtemp failed");
  const std::string base(dir);
  for (const char* which : {"trusted", "untrusted"}) {
    const std::string command = std::string("'") + FRELKA_MAKE_TEST_CA + "' '" + base + "/" + which + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("make-test-ca.sh failed");
  }
  return base;
}

}  // namespace

const TestTls& test_tls() {
  static const TestTls tls = [] {
    const std::string base = make_material();
    return TestTls{base + "/trusted/ca.pem", base + "/trusted/server.pem", base + "/trusted/server-key.pem",
                   base + "/untrusted/server.pem", base + "/untrusted/server-key.pem"};
  }();
  return tls;
}

}  // namespace frelka::test
