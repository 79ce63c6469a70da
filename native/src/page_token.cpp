/*
 * Makes the page token once per process, as 32 hex digits from 16 random bytes, and checks and
 * removes it at the front of a message.
 */
#include "page_token.h"

#include <sys/random.h>

#include <cstdio>
#include <stdexcept>

namespace frelka {

const std::string& page_token() {
  static const std::string token = [] {
    unsigned char bytes[16];
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
      throw std::runtime_error("no random bytes for the page token");
    }
    std::string hex;
    for (unsigned char b : bytes) {
      char pair[3];
      std::snprintf(pair, sizeof pair, "%02x", b);
      hex += pair;
    }
    return hex;
  }();
  return token;
}

bool strip_page_token(std::string_view message, std::string_view& rest) {
  const std::string& token = page_token();
  // The size test uses <= so that the character after the token exists before it is read; a
  // message of just token and newline passes and leaves rest empty.
  if (message.size() <= token.size() || message.substr(0, token.size()) != token || message[token.size()] != '\n') {
    return false;
  }
  rest = message.substr(token.size() + 1);
  return true;
}

}  // namespace frelka
