/*
 * Runs the weather and road commands as HTTP GETs against configured services. Constant tables
 * hold what may be asked for, so a caller chooses a resource by name and supplies a query, but not
 * a host or path. A command validates the query, settles on its resource and passes both to send,
 * which builds the request and turns the transport outcome into a response or an error text.
 * Settings arrive in the environment with each call.
 */
#include "commands.h"

#include <array>
#include <span>
#include <vector>

#include "http_get.h"
#include "utf8.h"

namespace frelka {

namespace {

using std::chrono::seconds;

// How one command names itself in its error texts.
struct Service {
  std::string_view command;
  std::string_view name;          // "Invalid …", "Could not initialize …", "Could not read …"
  std::string_view request_name;  // "… request failed"
  std::string_view unsupported;   // empty for a command without resources
  seconds timeout;
};

constexpr Service kImo{"fetch_imo_xml", "IMO", "IMO", "", seconds(8)};
constexpr Service kImoWeather{"fetch_imo_weather", "IMO weather", "IMO weather", "Unsupported IMO weather resource.",
                              seconds(20)};
constexpr Service kImoHazard{"fetch_imo_hazard", "IMO hazard", "IMO hazard", "Unsupported IMO hazard resource.",
                             seconds(20)};
constexpr Service kAurora{"fetch_aurora_json", "aurora", "Aurora", "Unsupported aurora resource.", seconds(12)};
constexpr Service kVegagerdin{"fetch_vegagerdin_json", "Vegagerdin", "Vegagerdin", "Unsupported Vegagerdin resource.",
                              seconds(12)};

struct Resource {
  std::string_view name;
  // A pointer to member, so the tables can be constants while the address comes from the
  // environment at call time. Rows of one table may use different bases: "kp" goes to swpc,
  // "weather" to open_meteo.
  std::string ServiceBases::*base;
  std::string_view path;
  bool query_allowed;
  std::string_view accept;
  std::string_view extra_header;  // "name: value" or empty
};

constexpr std::string_view kJson = "application/json";
constexpr std::string_view kGeoJson = "application/geo+json, application/json";

// Has no name because fetch_imo_xml passes it straight to send, with no lookup.
constexpr Resource kImoXmlResource{"", &ServiceBases::imo_xml, "/", true, "application/xml,text/xml", ""};

constexpr std::array<Resource, 2> kImoWeatherResources{{
    {"10min", &ServiceBases::imo_api, "/weather/observations/aws/10min", true, kJson, ""},
    {"hour", &ServiceBases::imo_api, "/weather/observations/aws/hour", true, kJson, ""},
}};

constexpr std::array<Resource, 2> kImoHazardResources{{
    {"earthquakes", &ServiceBases::imo_api, "/quakes/events", true, kGeoJson, "x-vi-api-version: 2026-07-01"},
    {"volcano", &ServiceBases::imo_api, "/epos/volcano/general-information/volcanoes-status", true, kGeoJson, ""},
}};

constexpr std::array<Resource, 3> kAuroraResources{{
    {"kp", &ServiceBases::swpc, "/products/noaa-planetary-k-index.json", false, kJson, ""},
    {"kp-forecast", &ServiceBases::swpc, "/products/noaa-planetary-k-index-forecast.json", false, kJson, ""},
    {"weather", &ServiceBases::open_meteo, "/v1/forecast", true, kJson, ""},
}};

constexpr std::array<Resource, 4> kVegagerdinResources{{
    {"road-status", &ServiceBases::vegagerdin_map, "/arcgis/rest/services/data/faerd/FeatureServer/15/query", true,
     kJson, ""},
    {"road-geometry", &ServiceBases::vegagerdin_map, "/arcgis/rest/services/data/vegakerfi/MapServer/6/query", true,
     kJson, ""},
    {"station-catalog", &ServiceBases::vegagerdin_map,
     "/arcgis/rest/services/data/elit_maelistodvar/MapServer/15/query", true, kJson, ""},
    {"weather-live", &ServiceBases::umferdin, "/graphql", true, kJson, "x-apollo-operation-name: WeatherStations"},
}};

std::string concat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto part : parts) out.append(part);
  return out;
}

// Expects a query that has passed validate_query, since it is appended to the URL unescaped. For
// "hour" with query "a=1", the URL is the imo_api base followed by
// "/weather/observations/aws/hour?a=1"; an empty query adds no "?".
CommandResult send(const CommandEnvironment& env, const Service& service, const Resource& resource,
                   std::string_view query) {
  HttpGetRequest request;
  request.url = concat({env.bases.*resource.base, resource.path});
  if (!query.empty()) request.url += concat({"?", query});
  request.headers.push_back(concat({"Accept: ", resource.accept}));
  if (!resource.extra_header.empty()) request.headers.emplace_back(resource.extra_header);
  request.timeout = env.timeout_override.value_or(service.timeout);
  request.ca_bundle = env.ca_bundle;

  HttpGetResult result = http_get(request);
  // The cases look at the outcome alone. The HTTP status is copied into the response without a
  // test, so a caller that cares must check it.
  switch (result.outcome) {
    case HttpGetResult::Outcome::kClientFailed:
      return CommandResult::failure(concat({"Could not initialize ", service.name, " HTTP client: ", result.error}));
    case HttpGetResult::Outcome::kRequestFailed:
      return CommandResult::failure(concat({service.request_name, " request failed: ", result.error}));
    case HttpGetResult::Outcome::kReadFailed:
      return CommandResult::failure(concat({"Could not read ", service.name, " response: ", result.error}));
    case HttpGetResult::Outcome::kOk:
      break;
  }
  ImoHttpResponse response;
  response.status = static_cast<std::uint16_t>(result.status);
  response.content_type = content_type_from_header(result.content_type);
  response.body = decode_utf8_lossy(result.body);
  return {std::move(response), {}};
}

CommandResult run(const CommandEnvironment& env, const Service& service, std::span<const Resource> resources,
                  std::string_view resource_name, std::string_view query) {
  // The query is checked before the name, so a call with both wrong reports the query.
  if (auto invalid = validate_query(query, service.name)) return CommandResult::failure(*invalid);
  const Resource* resource = nullptr;
  // Names must match exactly, case included. The loop has no early exit, so names within a table
  // must be unique or the last one would win.
  for (const auto& candidate : resources) {
    if (candidate.name == resource_name) resource = &candidate;
  }
  if (resource == nullptr) return CommandResult::failure(std::string(service.unsupported));
  // The text names Aurora because only rows of kAuroraResources forbid a query; such a row in
  // another table would return this text too.
  if (!resource->query_allowed && !query.empty()) {
    return CommandResult::failure("Aurora resource does not accept query parameters.");
  }
  return send(env, service, *resource, query);
}

}  // namespace

// Returns the error text, or nullopt when the query is acceptable. A query of exactly
// kMaxQueryBytes passes. A "#" would start a fragment and drop the rest from the request, and a
// line break could split the request line.
std::optional<std::string> validate_query(std::string_view query, std::string_view name) {
  if (query.empty()) return std::nullopt;
  // A NUL would silently cut the URL short where it becomes a C string.
  constexpr std::string_view kForbidden("#\r\n\0", 4);
  // kForbidden is built with an explicit length of 4, since construction from a plain C string
  // would stop before the NUL and leave it allowed.
  if (query.size() > kMaxQueryBytes || query.find_first_of(kForbidden) != std::string_view::npos) {
    return concat({"Invalid ", name, " query."});
  }
  return std::nullopt;
}

CommandResult fetch_imo_xml(const CommandEnvironment& env, std::string_view query) {
  // Checked here because this command skips run, where the others are checked.
  if (auto invalid = validate_query(query, kImo.name)) return CommandResult::failure(*invalid);
  return send(env, kImo, kImoXmlResource, query);
}

CommandResult fetch_imo_weather(const CommandEnvironment& env, std::string_view resource, std::string_view query) {
  return run(env, kImoWeather, kImoWeatherResources, resource, query);
}

CommandResult fetch_imo_hazard(const CommandEnvironment& env, std::string_view resource, std::string_view query) {
  return run(env, kImoHazard, kImoHazardResources, resource, query);
}

CommandResult fetch_aurora_json(const CommandEnvironment& env, std::string_view resource, std::string_view query) {
  return run(env, kAurora, kAuroraResources, resource, query);
}

CommandResult fetch_vegagerdin_json(const CommandEnvironment& env, std::string_view resource,
                                    std::string_view query) {
  return run(env, kVegagerdin, kVegagerdinResources, resource, query);
}

// Seconds widen to milliseconds: "fetch_imo_xml" gives 8000. An unknown command gives 0, and the
// environment's override is not considered.
std::chrono::milliseconds command_timeout(std::string_view command) {
  for (const Service* service : {&kImo, &kImoWeather, &kImoHazard, &kAurora, &kVegagerdin}) {
    if (service->command == command) return service->timeout;
  }
  return std::chrono::milliseconds(0);
}

}  // namespace frelka
