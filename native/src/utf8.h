#pragma once
#include <string>
#include <string_view>

namespace frelka {

// Decodes bytes as UTF-8, replacing each maximal invalid subsequence with
// U+FFFD (the replacement practice browsers and most runtimes follow), so the
// result is always valid UTF-8.
std::string decode_utf8_lossy(std::string_view bytes);

}  // namespace frelka
