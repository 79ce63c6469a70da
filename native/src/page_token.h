// A random value chosen at start and known only to the scripts the shell
// injects into its own document; messages without it are not from them.
#pragma once
#include <string>
#include <string_view>

namespace frelka {

const std::string& page_token();

// Sets rest to the message after its "<token>\n" prefix; false when the
// prefix is missing or wrong.
bool strip_page_token(std::string_view message, std::string_view& rest);

}  // namespace frelka
