// Turns an invoke message from the document ({"command": …, "args": {…}})
// into a call of one of the five commands, checking the command name and its
// arguments before anything runs.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "commands.h"

namespace frelka {

struct PreparedCall {
  std::string command;
  std::function<CommandResult(const CommandEnvironment&)> run;
};

struct PreparedOrError {
  std::optional<PreparedCall> call;
  std::string error;  // set when call is empty
};

// Larger messages are refused before parsing: no command's arguments come
// near it.
inline constexpr std::size_t kMaxInvokeMessageBytes = 1024 * 1024;
// Every argument is a string; deeper nesting than this is refused unread.
inline constexpr int kMaxInvokeMessageDepth = 32;

PreparedOrError prepare_call(std::string_view message);

}  // namespace frelka
