/*
 * Checks, without a server, the JSON text built for a response and the replacement of invalid
 * UTF-8 by U+FFFD.
 */
#include <gtest/gtest.h>

#include "imo_http_response.h"
#include "utf8.h"

namespace frelka {
namespace {

TEST(ImoHttpResponse, SerialisesMembersInOrderWithNullContentType) {
  // A missing content type is written as null, so the member is always present.
  EXPECT_EQ(to_json({404, std::nullopt, "<p>\"nei\"</p>"}),
            R"({"status":404,"content_type":null,"body":"<p>\"nei\"</p>"})");
  EXPECT_EQ(to_json({200, "text/xml", "\xC3\xBE"}), "{\"status\":200,\"content_type\":\"text/xml\",\"body\":\"\xC3\xBE\"}");
}

TEST(Utf8, ReplacesEachMaximalInvalidSubsequence) {
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string in, out;
  };
  // A cut-off but so far valid prefix such as E2 82 yields one replacement. In C0 AF, ED A0 80 and
  // F4 90 80 80 the second byte is already impossible, so every byte is replaced separately.
  const std::vector<Case> cases = {
      {"Veðurstofa \xF0\x9F\x8C\xA8", "Veðurstofa \xF0\x9F\x8C\xA8"},  // valid text is untouched
      {"a\x80z", "a" + r + "z"},                                    // lone continuation byte
      {"a\xE2\x82z", "a" + r + "z"},                                // truncated sequence: one replacement
      {"\xE2\x82", r},                                              // truncated at the end
      {"\xC0\xAF", r + r},                                          // overlong
      {"\xED\xA0\x80", r + r + r},                                  // surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},                          // above U+10FFFF
      {"\xFF", r},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode_utf8_lossy(c.in), c.out) << testing::PrintToString(c.in);
  }
}

}  // namespace
}  // namespace frelka
