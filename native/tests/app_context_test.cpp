/*
 * Tests how the application context is built from settings and where links are sent. good_inputs
 * supplies settings that build_app_context accepts; the failure test spoils one aspect of a fresh
 * copy per case, so that each refusal has a single cause. The link test stands apart: it is a
 * table of calls to decide_link and needs no context.
 */
#include <gtest/gtest.h>

#include "app_context.h"
#include "link_policy.h"
#include "test_tls.h"

namespace frelka {
namespace {

BuildInputs good_inputs() {
  BuildInputs inputs;
  // Filled by position, so the order must follow the members of bases. The sixth, umferdin, has a
  // path; a base may have one, but the failure cases show that a trailing slash is refused.
  inputs.bases = {"https://xml.example", "https://api.example", "https://swpc.example",
                  "https://om.example",  "https://veg.example", "https://umf.example/base",
                  "https://aval.example", "https://ust.example"};
  inputs.assets = embedded_assets();
  return inputs;
}

TEST(AppContext, BuildsFromUsableSettings) {
  const auto built = build_app_context(good_inputs());
  // The text after << is evaluated only when the assertion fails, so std::get does not throw on a
  // successful build.
  ASSERT_TRUE(std::holds_alternative<AppContext>(built)) << std::get<std::string>(built);
  const auto& context = std::get<AppContext>(built);
  EXPECT_EQ(context.window.title, "frelka-desktop");
  EXPECT_EQ(context.commands.bases.umferdin, "https://umf.example/base");
  EXPECT_FALSE(context.commands.timeout_override.has_value());
}

TEST(AppContext, FailsOnUnusableSettings) {
  struct Case {
    std::function<void(BuildInputs&)> change;
    std::string reason_fragment;
  };
  // A table with an entry, but not the start document, so the refusal is about "/index.html" and
  // not about an empty table.
  const AssetEntry no_document[] = {{"/other.html", "", 0}};
  const std::vector<Case> cases = {
      {[](BuildInputs& i) { i.bases.imo_xml = "http://xml.example"; }, "imo_xml_base_url"},
      {[](BuildInputs& i) { i.bases.swpc = "https://swpc.example/"; }, "swpc_base_url"},
      {[](BuildInputs& i) { i.bases.umferdin = ""; }, "umferdin_base_url"},
      {[](BuildInputs& i) { i.bases.ust = "http://ust.example"; }, "ust_base_url"},
      {[](BuildInputs& i) { i.ca_bundle = "/nonexistent/ca.pem"; }, "CA bundle"},
      {[](BuildInputs& i) { i.webview_trusted_certificate = test::test_tls().server_certificate; }, "together"},
      {[](BuildInputs& i) {
         // Both halves of the pair are set, so the failure comes from the file that does not exist
         // and not from a missing host, which is the case before.
         i.webview_trusted_certificate = "/nonexistent/server.pem";
         i.webview_trusted_host = "127.0.0.1";
       },
       "trusted certificate"},
      {[&](BuildInputs& i) { i.assets = no_document; }, "/index.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason_fragment);
    BuildInputs inputs = good_inputs();
    c.change(inputs);
    const auto built = build_app_context(inputs);
    ASSERT_TRUE(std::holds_alternative<std::string>(built));
    // Looks for a fragment, so the wording of a reason may change as long as it still names the
    // setting or subject at fault.
    EXPECT_NE(std::get<std::string>(built).find(c.reason_fragment), std::string::npos) << std::get<std::string>(built);
  }
}

TEST(LinkPolicy, OnlyListedSchemesLeaveTheWindow) {
  struct Case {
    // The first three values of each row, in this order; swapping two of them would still compile.
    bool new_window, clicked, modifier;
    std::string uri;
    LinkDecision expected;
  };
  using enum LinkDecision;
  // In these rows a request for a new window ends outside the application or is refused. It goes
  // outside just for a clicked link with a listed scheme, in upper or lower case. Inside the
  // window, a click on a mail or phone link goes out even without a modifier key, while without a
  // click the default stands.
  const std::vector<Case> cases = {
      {true, true, false, "https://www.vedur.is/skjalftar", kExternal},
      {true, true, false, "HTTP://example.is/", kExternal},
      {true, true, false, "mailto:vedur@example.is", kExternal},
      {true, true, false, "tel:+3545226000", kExternal},
      {false, true, true, "https://www.vedur.is/", kExternal},    // Ctrl or Shift click
      {false, true, false, "https://www.vedur.is/", kDefault},    // plain link: inside the window
      {false, true, false, "mailto:vedur@example.is", kExternal},  // which cannot show mail or phone links
      {false, true, false, "TEL:112", kExternal},
      {false, false, false, "mailto:vedur@example.is", kDefault},
      {true, true, false, "ftp://example.is/file", kRefuse},      // not listed: no new window either
      {true, true, false, "frelka://localhost/index.html", kRefuse},
      {false, true, true, "file:///etc/passwd", kDefault},
      {true, false, false, "https://popup.example/", kRefuse},    // window.open, not a link
      {false, false, false, "frelka://localhost/index.html", kDefault},
      {true, true, false, "https//no-scheme", kRefuse},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decide_link(c.new_window, c.clicked, c.modifier, c.uri), c.expected) << c.uri;
  }
}

}  // namespace
}  // namespace frelka
