// One HTTPS GET on a fresh libcurl handle: whole-exchange timeout, at most 10
// redirects, https only, certificates always verified, proxies from the
// environment, no cache and no retry.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace frelka {

struct HttpGetRequest {
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::chrono::milliseconds timeout{0};
  std::string ca_bundle;  // PEM file to trust; empty means the system's public roots
};

struct HttpGetResult {
  enum class Outcome { kOk, kClientFailed, kRequestFailed, kReadFailed };
  Outcome outcome = Outcome::kOk;
  std::string error;  // the client's own description when not kOk
  long status = 0;
  std::optional<std::string> content_type;  // raw bytes of the final response's header
  std::string body;                         // raw bytes
};

// Call once on the main thread before any request.
void http_global_init();

HttpGetResult http_get(const HttpGetRequest& request);

}  // namespace frelka
