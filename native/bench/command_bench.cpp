// Command overhead: fetch_imo_weather against a local HTTPS server, against
// curl fetching the same URL (its own transfer time, and the whole process).
// Prints "command <median ms>", "curl-transfer <median ms>", "curl-process <median ms>".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "http_get.h"
#include "test_tls.h"
#include "tls_server.h"

namespace {

// The values come in by copy, so sorting leaves the caller's samples in order. An even count picks
// the upper of the two middle values: 40 samples give index 20, the 21st smallest. The list must
// not be empty.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  constexpr int kRounds = 40;
  frelka::http_global_init();
  const auto& tls = frelka::test::test_tls();
  std::string body = "[";
  // The comma goes before each object but the first, which keeps the 400 objects a valid JSON
  // array.
  for (int i = 0; i < 400; ++i) body += (i ? "," : "") + std::string(R"({"station":1,"name":"Reykjavík","t":"4,2"})");
  body += "]";
  const std::string answer = frelka::test::http_response(200, body, {"Content-Type: application/json"});
  frelka::test::TlsServer server(tls.server_certificate, tls.server_key,
                                 [&](const frelka::test::RecordedRequest&, frelka::test::Responder& r) { r.write(answer); });

  frelka::CommandEnvironment env;
  env.bases.imo_api = server.origin();
  env.ca_bundle = tls.trusted_ca;
  std::vector<double> command;
  for (int i = 0; i < kRounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const auto result = frelka::fetch_imo_weather(env, "hour", "");
    // The clock is read before the result is checked, so the check adds nothing to the sample.
    command.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!result.ok()) {
      std::fprintf(stderr, "command failed: %s\n", result.error.c_str());
      return 1;
    }
  }

  // The command joins the same origin and path for "hour", and its empty query adds no "?", so
  // both sides fetch one URL.
  const std::string url = server.origin() + "/weather/observations/aws/hour";
  const std::string curl = "curl -s -o /dev/null -w '%{time_total}' --cacert '" + tls.trusted_ca +
                           "' -H 'Accept: application/json' '" + url + "'";
  std::vector<double> transfer, process;
  for (int i = 0; i < kRounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(curl.c_str(), "r");
    char out[64] = {0};
    const bool read = pipe != nullptr && std::fgets(out, sizeof out, pipe) != nullptr;
    // pclose waits for the child to exit, so the sample taken next covers shell start, transfer
    // and exit.
    if (pipe != nullptr) pclose(pipe);
    process.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!read) {
      std::fprintf(stderr, "curl failed\n");
      return 1;
    }
    // curl reports time_total in seconds: 0.0042 becomes 4.2 ms.
    transfer.push_back(std::stod(out) * 1000.0);
  }
  std::printf("body %zu bytes, %d rounds\n", body.size(), kRounds);
  std::printf("command %.2f\ncurl-transfer %.2f\ncurl-process %.2f\n", median(command), median(transfer),
              median(process));
  return 0;
}
