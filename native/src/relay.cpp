/*
 * Answers requests under "/api" by sending a few fixed routes on to configured services. match
 * turns a path and query into a route that holds either a finished answer or an upstream URL with
 * its service. route_relay adds the general 404 and the method check, and forward makes the
 * blocking GET and turns its outcome into an answer. relay runs both steps in one call;
 * relay_timeout reuses the same matching to tell how long a path's request may take.
 */
#include "relay.h"

#include <array>
#include <ctime>

#include "http_get.h"
#include "imo_http_response.h"

namespace frelka {

using std::chrono::seconds;

// Kept out of the unnamed namespace because relay.h declares this type for the pointer in
// RelayRoute.
struct RelayService {
  std::string_view name;  // "… request failed", "Could not read … response"
  seconds timeout;
  bool stamp_fetch_time;
};

namespace {

// The limits follow the fetch commands for the same kind of service: the IMO
// open-data API as its hazard resources, the agency's JSON API as the others.
constexpr RelayService kCap{"IMO warnings", seconds(20), false};
// The one service whose answers carry the time they were fetched, in the kFetchedAtHeader header.
constexpr RelayService kAvalanche{"IMO avalanche", seconds(20), true};
constexpr RelayService kUst{"UST air quality", seconds(12), false};

constexpr std::string_view kCapPath = "/api/imo-cap/capbroker/active/detailed/all";
constexpr std::string_view kAvalanchePrefix = "/api/imo-avalanche/forecast/details/";
constexpr std::string_view kUstPrefix = "/api/ust/aq/a/";
constexpr std::array<std::string_view, 5> kAvalancheRegions{"SV", "VN", "TN", "EY", "AF"};
constexpr std::array<std::string_view, 2> kUstResources{"getStations", "getLatest"};

std::string concat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto part : parts) out.append(part);
  return out;
}

RelayAnswer text_answer(int status, std::string_view reason, std::string_view line) {
  RelayAnswer answer;
  answer.status = status;
  answer.reason = reason;
  answer.content_type = "text/plain; charset=utf-8";
  answer.body = line;
  return answer;
}

RelayRoute immediate(int status, std::string_view reason, std::string_view line) {
  RelayRoute route;
  route.immediate = text_answer(status, reason, line);
  return route;
}

// The route keeps only the address of service, so it must outlive the route, as the constants
// above do.
RelayRoute upstream(const RelayService& service, std::string url, std::vector<std::string> headers) {
  RelayRoute route;
  route.service = &service;
  route.url = std::move(url);
  route.headers = std::move(headers);
  return route;
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view value) {
  for (auto item : list) {
    if (item == value) return true;
  }
  return false;
}

// The route for a GET, without regard to the method; nullopt for no route.
std::optional<RelayRoute> match(const CommandEnvironment& env, std::string_view path, std::string_view query) {
  if (path == kCapPath) {
    // A query on this path makes it an unknown route, which route_relay answers with 404.
    if (!query.empty()) return std::nullopt;
    return upstream(kCap, concat({env.bases.imo_api, "/cap/capbroker/active/detailed/all"}),
                    {"Accept: application/json", "x-vi-api-version: 2026-04-14"});
  }
  if (path.starts_with(kAvalanchePrefix)) {
    std::string_view rest = path.substr(kAvalanchePrefix.size());
    if (!rest.ends_with('/')) return std::nullopt;
    // The final slash is required and cut off: "SV/" gives "SV". "SV/x/" gives "SV/x", which is
    // not in the list, so further path segments are not sent on.
    const std::string_view region = rest.substr(0, rest.size() - 1);
    if (!listed(kAvalancheRegions, region)) {
      return immediate(404, "Not Found", "Unsupported IMO avalanche region.");
    }
    // The whole query must equal one of these two strings, which is why it can go into the
    // upstream URL as it stands; an added parameter is refused.
    if (query != "lang=is" && query != "lang=en") {
      return immediate(404, "Not Found", "Unsupported IMO avalanche language.");
    }
    return upstream(kAvalanche, concat({env.bases.imo_avalanche, "/forecast/details/", region, "/?", query}),
                    {"Accept: application/json"});
  }
  if (path.starts_with(kUstPrefix)) {
    const std::string_view resource = path.substr(kUstPrefix.size());
    if (!listed(kUstResources, resource) || !query.empty()) return std::nullopt;
    return upstream(kUst, concat({env.bases.ust, "/aq/a/", resource}), {"Accept: application/json"});
  }
  return std::nullopt;
}

// The form the avalanche provider reads: UTC, milliseconds, "Z".
std::string utc_timestamp(std::chrono::system_clock::time_point when) {
  // Whole seconds go through strftime and the remainder is appended: 1500 ms after the epoch gives
  // secs 1 and remainder 500, so "1970-01-01T00:00:01.500Z".
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  const std::time_t secs = static_cast<std::time_t>(millis / 1000);
  std::tm parts{};
  gmtime_r(&secs, &parts);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis % 1000));
  return std::string(text, length) + fraction;
}

}  // namespace

// The slash in the prefix keeps a path such as "/apix" out of the relay.
bool is_relay_path(std::string_view path) { return path == "/api" || path.starts_with("/api/"); }

RelayRoute route_relay(const CommandEnvironment& env, std::string_view method, std::string_view path,
                       std::string_view query) {
  auto route = match(env, path, query);
  if (!route) return immediate(404, "Not Found", "Not found.");
  // The path is judged before the method: a POST to an unsupported avalanche region keeps its 404,
  // and just a path that would be forwarded for GET gets 405.
  if (!route->immediate && method != "GET") {
    RelayRoute refused = immediate(405, "Method Not Allowed", "Only GET is relayed.");
    // HTTP requires a 405 answer to name the methods that are allowed.
    refused.immediate->headers.emplace_back("Allow", "GET");
    return refused;
  }
  return std::move(*route);
}

RelayAnswer forward(const CommandEnvironment& env, const RelayRoute& route) {
  if (route.immediate) return *route.immediate;
  // A route without an immediate answer must come from upstream(), which sets service; a
  // default-constructed RelayRoute has a null pointer here.
  const RelayService& service = *route.service;
  HttpGetRequest request;
  request.url = route.url;
  request.headers = route.headers;
  // The environment's override, when set, replaces the limit of whichever service is asked.
  request.timeout = env.timeout_override.value_or(service.timeout);
  request.ca_bundle = env.ca_bundle;

  HttpGetResult result = http_get(request);
  switch (result.outcome) {
    case HttpGetResult::Outcome::kClientFailed:
      return text_answer(502, "Bad Gateway",
                         concat({"Could not initialize ", service.name, " HTTP client: ", result.error}));
    case HttpGetResult::Outcome::kRequestFailed:
      // A timeout becomes 504 and other failures 502, so the document can tell a slow service from
      // one that could not be reached or read.
      return text_answer(result.timed_out ? 504 : 502, result.timed_out ? "Gateway Timeout" : "Bad Gateway",
                         concat({service.name, " request failed: ", result.error}));
    case HttpGetResult::Outcome::kReadFailed:
      return text_answer(result.timed_out ? 504 : 502, result.timed_out ? "Gateway Timeout" : "Bad Gateway",
                         concat({"Could not read ", service.name, " response: ", result.error}));
    case HttpGetResult::Outcome::kOk:
      break;
  }
  RelayAnswer answer;
  // The upstream status is passed on unchanged, and reason stays empty for forwarded answers.
  answer.status = static_cast<int>(result.status);
  // A value the document could not hold as a header is left out, as the
  // commands report it as null.
  answer.content_type = content_type_from_header(result.content_type);
  answer.body = std::move(result.body);
  if (service.stamp_fetch_time) {
    answer.headers.emplace_back(kFetchedAtHeader, utc_timestamp(std::chrono::system_clock::now()));
  }
  return answer;
}

RelayAnswer relay(const CommandEnvironment& env, std::string_view method, std::string_view path,
                  std::string_view query) {
  return forward(env, route_relay(env, method, path, query));
}

std::chrono::milliseconds relay_timeout(std::string_view path) {
  CommandEnvironment env;
  // Each path is tried with a query its route accepts: the avalanche routes need a language, the
  // others refuse a query. The empty environment affects just the URL, which is not used here.
  // "/api/ust/aq/a/getLatest" gives 12000 ms; an unsupported region has an immediate answer and no
  // service, so it gives 0. A timeout override in the caller's environment is not counted.
  const RelayRoute route = route_relay(env, "GET", path, path.starts_with(kAvalanchePrefix) ? "lang=is" : "");
  return route.service != nullptr ? route.service->timeout : std::chrono::milliseconds(0);
}

}  // namespace frelka
