// One HTTPS GET on a fresh libcurl handle: whole-exchange timeout, at most 10
// redirects, https only, certificates always verified, proxies from the
// environment, a cap on the body, no cache and no retry.
#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace frelka {

// No answer of the services comes near this; a larger one is refused rather
// than held in memory.
inline constexpr std::size_t kMaxResponseBodyBytes = 16 * 1024 * 1024;

struct HttpGetRequest {
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::chrono::milliseconds timeout{0};
  std::string ca_bundle;  // PEM file to trust; empty means the system's public roots
  std::size_t max_body_bytes = kMaxResponseBodyBytes;
};

struct HttpGetResult {
  enum class Outcome { kOk, kClientFailed, kRequestFailed, kReadFailed };
  Outcome outcome = Outcome::kOk;
  std::string error;  // the client's own description when not kOk
  bool timed_out = false;
  long status = 0;
  std::optional<std::string> content_type;  // raw bytes of the final response's header
  std::string body;                         // raw bytes
};

// Call once on the main thread before any request.
void http_global_init();

HttpGetResult http_get(const HttpGetRequest& request);

}  // namespace frelka
