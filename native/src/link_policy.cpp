#include "link_policy.h"

#include <cctype>
#include <string>

namespace frelka {

namespace {

std::string scheme_of(std::string_view uri) {
  const auto colon = uri.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (char c : uri.substr(0, colon)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

}  // namespace

bool opens_externally(std::string_view uri) {
  const std::string scheme = scheme_of(uri);
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

LinkDecision decide_link(bool new_window, bool link_clicked, bool ctrl_or_shift, std::string_view uri) {
  if (link_clicked && (new_window || ctrl_or_shift) && opens_externally(uri)) return LinkDecision::kExternal;
  // The web view cannot show mail or phone addresses: navigating to one would
  // replace the running document with an error page.
  const std::string scheme = scheme_of(uri);
  if (link_clicked && (scheme == "mailto" || scheme == "tel")) return LinkDecision::kExternal;
  // The shell has exactly one window: every other new-window request is refused.
  if (new_window) return LinkDecision::kRefuse;
  return LinkDecision::kDefault;
}

}  // namespace frelka
