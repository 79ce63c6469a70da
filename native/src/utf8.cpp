/*
 * Walks the input once, copying well-formed UTF-8 sequences and writing U+FFFD in place of the
 * rest. The lead byte decides the sequence's length and the range of its second byte; the
 * following bytes are then checked one at a time.
 */
#include "utf8.h"

namespace frelka {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool in(unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; }
}  // namespace

std::string decode_utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // Length and the allowed range of the second byte (which excludes
    // overlongs, surrogates and code points above U+10FFFF).
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (in(c, 0xC2, 0xDF)) {
      length = 2;
    } else if (c == 0xE0) {
      length = 3, lo = 0xA0;
    } else if (in(c, 0xE1, 0xEC) || in(c, 0xEE, 0xEF)) {
      length = 3;
    } else if (c == 0xED) {
      length = 3, hi = 0x9F;
    } else if (c == 0xF0) {
      length = 4, lo = 0x90;
    } else if (in(c, 0xF1, 0xF3)) {
      length = 4;
    } else if (c == 0xF4) {
      length = 4, hi = 0x8F;
    }
    // No sequence starts with 80 to C1 or F5 to FF, so each such byte is replaced on its own.
    if (length == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    std::size_t good = 1;
    // Stops at the first bad byte or the end of input without consuming it. For E2 82 41, good
    // ends at 2: one replacement is written and 41 is read next as "A". good is at least 1, so the
    // outer loop moves forward.
    while (good < length && i + good < n) {
      const auto next = static_cast<unsigned char>(bytes[i + good]);
      const bool ok = good == 1 ? in(next, lo, hi) : in(next, 0x80, 0xBF);
      if (!ok) break;
      ++good;
    }
    if (good == length) {
      out.append(bytes.substr(i, length));
    } else {
      out += kReplacement;  // one replacement for the valid-so-far prefix
    }
    i += good;
  }
  return out;
}

}  // namespace frelka
