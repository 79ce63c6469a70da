#include "imo_http_response.h"

#include <nlohmann/json.hpp>

namespace frelka {

std::optional<std::string> content_type_from_header(const std::optional<std::string>& raw) {
  if (!raw) return std::nullopt;
  for (unsigned char c : *raw) {
    if (c != '\t' && (c < 32 || c > 126)) return std::nullopt;
  }
  return raw;
}

std::string to_json(const ImoHttpResponse& response) {
  nlohmann::ordered_json json;
  json["status"] = response.status;
  json["content_type"] = response.content_type ? nlohmann::ordered_json(*response.content_type) : nullptr;
  json["body"] = response.body;
  // The body was decoded with replacement, so it is valid UTF-8; replace
  // anyway rather than throw should that ever change.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace frelka
