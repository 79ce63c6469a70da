// The record every fetch command answers with.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace frelka {

struct ImoHttpResponse {
  std::uint16_t status = 0;
  std::optional<std::string> content_type;
  std::string body;
};

// A Content-Type value is kept only when every byte is visible ASCII or a
// horizontal tab; anything else (or no header) reads as null.
std::optional<std::string> content_type_from_header(const std::optional<std::string>& raw);

// Members in the order status, content_type, body.
std::string to_json(const ImoHttpResponse& response);

}  // namespace frelka
