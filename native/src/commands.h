// The five fetch commands: each is one function from its named text arguments
// to an ImoHttpResponse or a one-line error text.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "imo_http_response.h"

namespace frelka {

struct ServiceBases {
  std::string imo_xml;
  std::string imo_api;
  std::string swpc;
  std::string open_meteo;
  std::string vegagerdin_map;
  std::string umferdin;
  // Reached only through the program's own relay routes.
  std::string imo_avalanche;
  std::string ust;
};

struct CommandEnvironment {
  ServiceBases bases;
  std::string ca_bundle;  // empty: the system's public roots
  // Tests shorten the per-command timeouts with this; the program never sets it.
  std::optional<std::chrono::milliseconds> timeout_override;
};

struct CommandResult {
  std::optional<ImoHttpResponse> response;
  std::string error;  // set when response is empty

  bool ok() const { return response.has_value(); }
  static CommandResult failure(std::string text) { return {std::nullopt, std::move(text)}; }
};

inline constexpr std::size_t kMaxQueryBytes = 2048;

// Empty is valid; over 2048 bytes, "#", CR, LF or NUL is not.
std::optional<std::string> validate_query(std::string_view query, std::string_view name);

CommandResult fetch_imo_xml(const CommandEnvironment& env, std::string_view query);
CommandResult fetch_imo_weather(const CommandEnvironment& env, std::string_view resource, std::string_view query);
CommandResult fetch_imo_hazard(const CommandEnvironment& env, std::string_view resource, std::string_view query);
CommandResult fetch_aurora_json(const CommandEnvironment& env, std::string_view resource, std::string_view query);
CommandResult fetch_vegagerdin_json(const CommandEnvironment& env, std::string_view resource, std::string_view query);

// The request timeout each command uses.
std::chrono::milliseconds command_timeout(std::string_view command);

}  // namespace frelka
