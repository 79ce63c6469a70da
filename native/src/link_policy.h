// Which link activations leave the window for the desktop's default handler.
#pragma once
#include <string_view>

namespace frelka {

enum class LinkDecision {
  kDefault,   // navigate inside the window as usual
  kExternal,  // open with the desktop's default handler, not in the window
  kRefuse,    // do nothing (a new window the shell does not open)
};

// True for http, https, mailto and tel (scheme compared case-insensitively).
bool opens_externally(std::string_view uri);

// new_window: the page asked for a new browsing context (target "_blank");
// link_clicked: the user activated an anchor; ctrl_or_shift: modifier held.
// Plain mailto and tel links also go to the desktop: the window cannot show them.
LinkDecision decide_link(bool new_window, bool link_clicked, bool ctrl_or_shift, std::string_view uri);

}  // namespace frelka
