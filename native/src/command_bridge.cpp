/*
 * Checks an invoke message and binds it to one of the commands in a fixed table, without running
 * it. Size and nesting are tested on the raw text before the JSON parser sees it, then the command
 * name is looked up and its named arguments are collected as strings. prepare_call returns either
 * a closure that needs just an environment to run, or an error text.
 */
#include "command_bridge.h"

#include <array>
#include <nlohmann/json.hpp>
#include <vector>

namespace frelka {

namespace {

using Arguments = std::vector<std::string>;
using Runner = CommandResult (*)(const CommandEnvironment&, const Arguments&);

// A command the page may invoke: its name, the argument names it reads, and
// what runs it.
struct CommandTableEntry {
  std::string_view name;
  // Order matters: values are collected in this order and run reads them by index, so a[0] is the
  // first name here. A change to one needs the same change to the other.
  std::vector<std::string_view> arguments;
  Runner run;
};

const std::array<CommandTableEntry, 5>& command_table() {
  static const std::array<CommandTableEntry, 5> table{{
      {"fetch_imo_xml", {"query"},
       [](const CommandEnvironment& env, const Arguments& a) { return fetch_imo_xml(env, a[0]); }},
      {"fetch_imo_weather", {"resource", "query"},
       [](const CommandEnvironment& env, const Arguments& a) { return fetch_imo_weather(env, a[0], a[1]); }},
      {"fetch_imo_hazard", {"resource", "query"},
       [](const CommandEnvironment& env, const Arguments& a) { return fetch_imo_hazard(env, a[0], a[1]); }},
      {"fetch_aurora_json", {"resource", "query"},
       [](const CommandEnvironment& env, const Arguments& a) { return fetch_aurora_json(env, a[0], a[1]); }},
      {"fetch_vegagerdin_json", {"resource", "query"},
       [](const CommandEnvironment& env, const Arguments& a) { return fetch_vegagerdin_json(env, a[0], a[1]); }},
  }};
  return table;
}

PreparedOrError reject(std::string text) { return {std::nullopt, std::move(text)}; }

// Counts bracket nesting outside strings, so a hostile message cannot make
// any later step recurse deeply.
bool nesting_within(std::string_view text, int limit) {
  // With limit 2, "[[[" fails at the third bracket, while {"a":"[[["} reaches depth 1 because
  // brackets inside a string do not count. Mismatched brackets are left to the parser.
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : text) {
    if (in_string) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace

PreparedOrError prepare_call(std::string_view message) {
  if (message.size() > kMaxInvokeMessageBytes || !nesting_within(message, kMaxInvokeMessageDepth)) {
    return reject("invalid invoke message");
  }
  // With exceptions off, a parse failure gives a discarded value, which is not an object and so is
  // refused by the next test.
  const auto json = nlohmann::json::parse(message, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object() || !json.contains("command") || !json["command"].is_string()) {
    return reject("invalid invoke message");
  }
  const std::string name = json.find("command")->get<std::string>();
  const CommandTableEntry* command = nullptr;
  for (const auto& candidate : command_table()) {
    if (candidate.name == name) command = &candidate;
  }
  if (command == nullptr) return reject("command " + name + " not found");

  // Only the named keys are read; nothing else of the message is copied.
  static const nlohmann::json kNoArgs = nlohmann::json::object();
  const auto found = json.find("args");
  // A message without "args" counts as an empty object and fails later, on its first required key;
  // an explicit null is refused as not an object.
  const nlohmann::json& args = found != json.end() ? *found : kNoArgs;
  if (!args.is_object()) return reject("invalid args for command `" + name + "`: expected an object");
  Arguments values;
  for (const auto key : command->arguments) {
    const std::string k(key);
    const std::string prefix = "invalid args `" + k + "` for command `" + name + "`: ";
    const auto value = args.find(k);
    if (value == args.end() || value->is_null()) return reject(prefix + "missing required key " + k);
    if (!value->is_string()) return reject(prefix + "expected a string");
    values.push_back(value->get<std::string>());
  }
  const Runner run = command->run;
  // The closure owns its argument strings, so it can run after the message is gone.
  return {PreparedCall{name, [run, values = std::move(values)](const CommandEnvironment& env) {
                         return run(env, values);
                       }},
          {}};
}

}  // namespace frelka
