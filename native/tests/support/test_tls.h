// Throwaway TLS material made at test time: a trusted CA with its server
// certificate, and a second, untrusted CA with one of its own.
#pragma once
#include <string>

namespace frelka::test {

struct TestTls {
  std::string trusted_ca;
  std::string server_certificate;
  std::string server_key;
  std::string untrusted_server_certificate;
  std::string untrusted_server_key;
};

// Uses FRELKA_TEST_TLS_DIR (made by the test run's setup step) or makes the
// material in a temporary directory on first use.
const TestTls& test_tls();

}  // namespace frelka::test
