// The program's own same-origin relay: a fixed set of "/api/…" routes, each
// forwarding GET to one configured service for the document, for services a
// page at the app's origin cannot reach itself. Everything else under "/api"
// is answered 404 without any request: this is not an open proxy.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands.h"

namespace frelka {

inline constexpr std::string_view kFetchedAtHeader = "x-frelka-source-fetched-at";

// What the document receives.
struct RelayAnswer {
  int status = 200;
  std::string reason;
  std::optional<std::string> content_type;
  std::vector<std::pair<std::string, std::string>> headers;  // besides Content-Type
  std::string body;                                          // raw bytes
};

struct RelayService;

// A request to the app's own "/api" namespace: either answered at once
// (unknown path, refused region or language, wrong method) or one upstream GET.
struct RelayRoute {
  std::optional<RelayAnswer> immediate;
  const RelayService* service = nullptr;
  std::string url;
  std::vector<std::string> headers;
};

// "/api" itself and everything below it belong to the relay.
bool is_relay_path(std::string_view path);

// Checks everything before any request: path, query, method.
RelayRoute route_relay(const CommandEnvironment& env, std::string_view method, std::string_view path,
                       std::string_view query);

// Performs the upstream GET of a route that has one (blocking; off the main thread).
RelayAnswer forward(const CommandEnvironment& env, const RelayRoute& route);

// route_relay, then forward when needed.
RelayAnswer relay(const CommandEnvironment& env, std::string_view method, std::string_view path,
                  std::string_view query);

// The limit of the route's upstream request, or 0 for a path without one.
std::chrono::milliseconds relay_timeout(std::string_view path);

}  // namespace frelka
