// Invoke messages are checked before any command runs.
#include <gtest/gtest.h>

#include "command_bridge.h"

namespace frelka {
namespace {

TEST(CommandBridge, RejectsBadCallsBeforeRunning) {
  struct Case {
    std::string message, error;
  };
  // A null argument counts as missing, while a number or an array is reported as the wrong type.
  // The command is looked up first, so an unknown name is reported although its args are empty.
  // Cut-off JSON and a top-level array both get the general message, as no command can be read
  // from them.
  const std::vector<Case> cases = {
      {R"({"command":"fetch_x","args":{}})", "command fetch_x not found"},
      {R"({"command":"fetch_imo_xml","args":{}})",
       "invalid args `query` for command `fetch_imo_xml`: missing required key query"},
      {R"({"command":"fetch_imo_xml","args":{"query":null}})",
       "invalid args `query` for command `fetch_imo_xml`: missing required key query"},
      {R"({"command":"fetch_imo_xml","args":{"query":12}})",
       "invalid args `query` for command `fetch_imo_xml`: expected a string"},
      {R"({"command":"fetch_imo_hazard","args":{"query":""}})",
       "invalid args `resource` for command `fetch_imo_hazard`: missing required key resource"},
      {R"({"command":"fetch_aurora_json","args":{"resource":["kp"],"query":""}})",
       "invalid args `resource` for command `fetch_aurora_json`: expected a string"},
      {R"({"command":"fetch_vegagerdin_json","args":"road-status"})",
       "invalid args for command `fetch_vegagerdin_json`: expected an object"},
      {R"({"command":"fetch_imo_xml")", "invalid invoke message"},
      {R"(["fetch_imo_xml",{}])", "invalid invoke message"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const PreparedOrError prepared = prepare_call(c.message);
    EXPECT_FALSE(prepared.call.has_value());
    EXPECT_EQ(prepared.error, c.error);
  }
}

TEST(CommandBridge, RefusesDeepAndOversizedMessagesBeforeParsing) {
  // Deep enough to exhaust the stack of a parser that calls itself for each level, so the refusal
  // must come back as an ordinary error.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The query alone is as long as the whole message may be, so the JSON around it takes the
  // message over the limit.
  const std::string over_limit_query(kMaxInvokeMessageBytes, 'a');
  const std::vector<std::string> messages = {
      R"({"command":"fetch_imo_xml","args":{"query":"","nested":)" + deep + "}}",
      R"({"command":"fetch_imo_xml","args":)" + deep + "}",
      deep,
      R"({"command":"fetch_imo_xml","args":{"query":")" + over_limit_query + R"("}})",
  };
  for (const auto& message : messages) {
    SCOPED_TRACE(message.substr(0, 60));
    const PreparedOrError prepared = prepare_call(message);
    EXPECT_FALSE(prepared.call.has_value());
    EXPECT_EQ(prepared.error, "invalid invoke message");
  }
  // Brackets inside strings are text, not nesting; and a message just under
  // the size limit is read.
  const std::string brackets(1000, '[');
  // The escaped quote before the brace matters: a scan that took it for the end of the string
  // would count the brace as nesting.
  const std::string message = R"({"command":"fetch_imo_xml","args":{"query":")" + brackets + R"(\"{"}})";
  PreparedOrError prepared = prepare_call(message);
  ASSERT_TRUE(prepared.call.has_value()) << prepared.error;
  // The JSON text is 48 bytes long, so with this padding the message ends 12 bytes below the
  // limit.
  const std::string padding(kMaxInvokeMessageBytes - 60, ' ');
  prepared = prepare_call(R"({"command":"fetch_imo_xml","args":{"query":"#"}})" + padding);
  ASSERT_TRUE(prepared.call.has_value()) << prepared.error;
  // Preparing checks just the shape of the call; the bad query is refused by the command when it
  // runs, which also proves that the padded message was read correctly.
  EXPECT_EQ(prepared.call->run(CommandEnvironment{}).error, "Invalid IMO query.");
}

TEST(CommandBridge, PassesNamedArgumentsToTheirCommand) {
  // Each call fails inside its command before any request, and the text
  // shows which command ran and that resource and query were not swapped.
  struct Case {
    std::string message, error;
  };
  // The weather row gives query before resource, so arguments must be found by name and not by
  // position, and the hazard row shows that an unknown key is ignored. The "\n" in the last row is
  // a JSON escape: the command receives a real line break.
  const std::vector<Case> cases = {
      {R"({"command":"fetch_imo_xml","args":{"query":"#"}})", "Invalid IMO query."},
      {R"({"command":"fetch_imo_weather","args":{"query":"a=1","resource":"day"}})",
       "Unsupported IMO weather resource."},
      {R"({"command":"fetch_imo_hazard","args":{"resource":"Volcano","query":"","extra":1}})",
       "Unsupported IMO hazard resource."},
      {R"({"command":"fetch_aurora_json","args":{"resource":"kp","query":"a=1"}})",
       "Aurora resource does not accept query parameters."},
      {R"({"command":"fetch_vegagerdin_json","args":{"resource":"road-status","query":"\n"}})",
       "Invalid Vegagerdin query."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    PreparedOrError prepared = prepare_call(c.message);
    // Stops the test here on failure, because the next statement uses the call inside the
    // optional.
    ASSERT_TRUE(prepared.call.has_value()) << prepared.error;
    const CommandResult result = prepared.call->run(CommandEnvironment{});
    // The texts differ from row to row, so a message sent to the wrong command would fail the
    // comparison.
    EXPECT_EQ(result.error, c.error);
  }
}

}  // namespace
}  // namespace frelka
