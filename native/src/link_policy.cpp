#include "link_policy.h"

#include <cctype>
#include <string>

namespace frelka {

bool opens_externally(std::string_view uri) {
  const auto colon = uri.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme;
  for (char c : uri.substr(0, colon)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

LinkDecision decide_link(bool new_window, bool link_clicked, bool ctrl_or_shift, std::string_view uri) {
  if (link_clicked && (new_window || ctrl_or_shift) && opens_externally(uri)) return LinkDecision::kExternal;
  // The shell has exactly one window: every other new-window request is refused.
  if (new_window) return LinkDecision::kRefuse;
  return LinkDecision::kDefault;
}

}  // namespace frelka
