// The relay routes against a real local HTTPS server that trusts only a CA
// made for the test run.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "http_get.h"
#include "relay.h"
#include "test_tls.h"
#include "tls_server.h"

namespace frelka {
namespace {

using namespace std::chrono_literals;
using test::RecordedRequest;
using test::Responder;
using test::TlsServer;

// Returns the first match, comparing names with exact letter case. A missing header and an empty
// one both give an empty string, so presence is tested with has_header.
std::string header_of(const RelayAnswer& answer, std::string_view name) {
  for (const auto& [key, value] : answer.headers) {
    if (key == name) return value;
  }
  return {};
}

bool has_header(const RelayAnswer& answer, std::string_view name) {
  for (const auto& [key, value] : answer.headers) {
    if (key == name) return true;
  }
  return false;
}

// Fixture for calling relay() directly, with every base on one test server. A route that picked
// the wrong base would still reach that server and give itself away by its prefix.
class RelayTest : public testing::Test {
 protected:
  // Starts a new server with an empty log and points the bases at it. The members are assigned one
  // by one, so timeout_override survives a repeated call, while a changed base or ca_bundle is set
  // back.
  void serve(test::Handler handler) {
    const auto& tls = test::test_tls();
    server_ = std::make_unique<TlsServer>(tls.server_certificate, tls.server_key, std::move(handler));
    const std::string origin = server_->origin();
    env_.bases.imo_api = origin + "/imo-api";
    env_.bases.imo_avalanche = origin + "/avalanche";
    env_.bases.ust = origin + "/ust";
    // Bases the relay must never use.
    env_.bases.imo_xml = origin + "/xml";
    env_.bases.swpc = origin + "/swpc";
    env_.bases.open_meteo = origin + "/om";
    env_.bases.vegagerdin_map = origin + "/veg";
    env_.bases.umferdin = origin + "/umf";
    env_.ca_bundle = test::test_tls().trusted_ca;
  }
  // The answer is copied into the handler, which the server keeps after this function has
  // returned.
  void serve_answer(std::string answer) {
    serve([answer](const RecordedRequest&, Responder& r) { r.write(answer); });
  }
  std::vector<RecordedRequest> requests() const { return server_->requests(); }

  std::unique_ptr<TlsServer> server_;
  CommandEnvironment env_;
};

TEST_F(RelayTest, EachRouteRequestsItsUpstreamWithItsHeaders) {
  // Echoes the target in the body, which ties each relayed answer to its own request. The cookie
  // is there to prove that upstream headers are not passed on.
  serve([](const RecordedRequest& request, Responder& r) {
    r.write(test::http_response(200, "{\"target\":\"" + request.target + "\"}",
                                {"Content-Type: application/json; charset=utf-8", "Set-Cookie: a=1"}));
  });
  struct Case {
    // An empty api_version means that the request must not carry the x-vi-api-version header at
    // all.
    std::string path, query, target, api_version;
    bool stamped;
  };
  // The relay swaps the local prefix for the upstream base and keeps the rest:
  // /api/ust/aq/a/getLatest becomes /ust/aq/a/getLatest. The avalanche rows alone take a query and
  // get a time stamp.
  const std::vector<Case> cases = {
      {"/api/imo-cap/capbroker/active/detailed/all", "", "/imo-api/cap/capbroker/active/detailed/all", "2026-04-14",
       false},
      {"/api/imo-avalanche/forecast/details/SV/", "lang=is", "/avalanche/forecast/details/SV/?lang=is", "", true},
      {"/api/imo-avalanche/forecast/details/VN/", "lang=en", "/avalanche/forecast/details/VN/?lang=en", "", true},
      {"/api/imo-avalanche/forecast/details/TN/", "lang=is", "/avalanche/forecast/details/TN/?lang=is", "", true},
      {"/api/imo-avalanche/forecast/details/EY/", "lang=en", "/avalanche/forecast/details/EY/?lang=en", "", true},
      {"/api/imo-avalanche/forecast/details/AF/", "lang=is", "/avalanche/forecast/details/AF/?lang=is", "", true},
      {"/api/ust/aq/a/getStations", "", "/ust/aq/a/getStations", "", false},
      {"/api/ust/aq/a/getLatest", "", "/ust/aq/a/getLatest", "", false},
  };
  // ISO 8601 in UTC with milliseconds, as the avalanche provider reads it.
  const std::regex stamp(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.path);
    // The two clock readings enclose the call, so the stamp can be checked as a real time and not
    // just for its format.
    const auto before = std::chrono::system_clock::now();
    const RelayAnswer answer = relay(env_, "GET", c.path, c.query);
    const auto after = std::chrono::system_clock::now();
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.content_type, "application/json; charset=utf-8");
    EXPECT_EQ(answer.body, "{\"target\":\"" + c.target + "\"}");
    // Only the content type travels back, and the stamp where it belongs.
    EXPECT_FALSE(has_header(answer, "Set-Cookie"));
    EXPECT_EQ(has_header(answer, kFetchedAtHeader), c.stamped);
    if (c.stamped) {
      const std::string value = header_of(answer, kFetchedAtHeader);
      EXPECT_TRUE(std::regex_match(value, stamp)) << value;
      // Zeroed first because strptime fills in just the fields it parses.
      std::tm parts{};
      ASSERT_NE(strptime(value.c_str(), "%Y-%m-%dT%H:%M:%S", &parts), nullptr);
      // timegm reads the fields as UTC, where mktime would apply the local time zone. The date,
      // the T and the time take 19 characters and the dot is at index 19, so the milliseconds are
      // the three digits from index 20.
      const auto when = std::chrono::system_clock::from_time_t(timegm(&parts)) +
                        std::chrono::milliseconds(std::stoi(value.substr(20, 3)));
      // The stamp has whole milliseconds. If the call began at .1237 s, a correct stamp of .123
      // would look too early, so the lower bound is rounded down as well.
      EXPECT_GE(when, std::chrono::floor<std::chrono::milliseconds>(before));
      EXPECT_LE(when, after);
    }

    // Each row makes one request, so the log index equals the row index.
    const RecordedRequest sent = requests().at(i);
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.target, c.target);
    EXPECT_EQ(sent.header("Accept"), "application/json");
    EXPECT_EQ(sent.header("x-vi-api-version"), c.api_version);
    // The line above can't tell a missing header from an empty one, so presence is checked
    // separately.
    EXPECT_EQ(sent.has_header("x-vi-api-version"), !c.api_version.empty());
    for (const char* absent : {"User-Agent", "Cookie", "Authorization", "Content-Length", "Origin"}) {
      EXPECT_FALSE(sent.has_header(absent)) << absent;
    }
  }
}

// Refusals are made from the method, path and query alone, with the reason as plain text and no
// contact with an upstream.
TEST_F(RelayTest, AnythingElseIsRefusedWithoutARequest) {
  serve_answer(test::http_response(200, "{}", {"Content-Type: application/json"}));
  struct Case {
    std::string method, path, query;
    int status;
    std::string text;
  };
  const std::string details = "/api/imo-avalanche/forecast/details/";
  // The region is the text between the prefix and the final slash, compared as it stands: SV%2F is
  // not decoded and ../ is not resolved. The query must match as a whole, so an additional
  // parameter is refused. An unknown path gives 404 even for POST; 405 is kept for paths that
  // exist.
  const std::vector<Case> cases = {
      {"GET", details + "sv/", "lang=is", 404, "Unsupported IMO avalanche region."},
      {"GET", details + "XX/", "lang=is", 404, "Unsupported IMO avalanche region."},
      {"GET", details + "/", "lang=is", 404, "Unsupported IMO avalanche region."},
      {"GET", details + "SV/../../", "lang=is", 404, "Unsupported IMO avalanche region."},
      {"GET", details + "SV%2F/", "lang=is", 404, "Unsupported IMO avalanche region."},
      {"GET", details + "SV/", "lang=de", 404, "Unsupported IMO avalanche language."},
      {"GET", details + "SV/", "lang=IS", 404, "Unsupported IMO avalanche language."},
      {"GET", details + "SV/", "", 404, "Unsupported IMO avalanche language."},
      {"GET", details + "SV/", "lang=is&x=1", 404, "Unsupported IMO avalanche language."},
      {"GET", details + "SV", "lang=is", 404, "Not found."},
      {"GET", "/api", "", 404, "Not found."},
      {"GET", "/api/", "", 404, "Not found."},
      // The development proxy's other routes are the commands' business here.
      {"GET", "/api/imo/", "ids=1", 404, "Not found."},
      {"GET", "/api/imo-weather/observations/aws/hour", "", 404, "Not found."},
      {"GET", "/api/valhalla/route", "", 404, "Not found."},
      {"GET", "/api/imo-cap/capbroker/active/detailed/all/", "", 404, "Not found."},
      {"GET", "/api/imo-cap/capbroker/active/detailed/all", "x=1", 404, "Not found."},
      {"GET", "/api/imo-cap/quakes/events", "", 404, "Not found."},
      {"GET", "/api/ust/aq/a/getStationsX", "", 404, "Not found."},
      {"GET", "/api/ust/aq/a/getLatest", "station=1", 404, "Not found."},
      {"GET", "/api/ust/aq/a/", "", 404, "Not found."},
      {"GET", "/api/ust/other", "", 404, "Not found."},
      {"GET", "/api/https://example.com/", "", 404, "Not found."},
      {"POST", "/api/ust/aq/a/getLatest", "", 405, "Only GET is relayed."},
      {"HEAD", "/api/imo-cap/capbroker/active/detailed/all", "", 405, "Only GET is relayed."},
      {"POST", "/api/elsewhere", "", 404, "Not found."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + c.path + "?" + c.query);
    const RelayAnswer answer = relay(env_, c.method, c.path, c.query);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.body, c.text);
    EXPECT_EQ(answer.content_type, "text/plain; charset=utf-8");
    EXPECT_FALSE(has_header(answer, kFetchedAtHeader));
  }
  // Checked once at the end, because no row in the table may reach the server.
  EXPECT_TRUE(requests().empty());
}

// The match covers a whole path segment at the start: /apis shares the first four characters but
// is not owned by the relay.
TEST(RelayPaths, TheRelayOwnsApiAndBelowOnly) {
  EXPECT_TRUE(is_relay_path("/api"));
  EXPECT_TRUE(is_relay_path("/api/"));
  EXPECT_TRUE(is_relay_path("/api/anything"));
  EXPECT_FALSE(is_relay_path("/apis"));
  EXPECT_FALSE(is_relay_path("/assets/api/x.js"));
  EXPECT_FALSE(is_relay_path("/"));
}

TEST_F(RelayTest, UpstreamStatusesAndEmptyAnswersPassThrough) {
  struct Case {
    std::string answer;
    int status;
    std::optional<std::string> content_type;
    std::string body;
  };
  // The upstream status is passed on even when it is an error. A content type containing the byte
  // C8 becomes null, as with the commands, but the body FF FE stays unchanged where a command
  // would replace those bytes.
  const std::vector<Case> cases = {
      // Off season a region answers 204 with no body.
      {"HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n", 204, std::nullopt, ""},
      {test::http_response(503, "<html>busy</html>", {"Content-Type: text/html"}), 503, "text/html",
       "<html>busy</html>"},
      {test::http_response(200, "{}", {"Content-Type: text/plain; x=\xC8"}), 200, std::nullopt, "{}"},
      // Bytes are relayed as they came, not re-encoded.
      {test::http_response(200, "\xFF\xFE", {"Content-Type: application/json"}), 200, "application/json",
       "\xFF\xFE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    serve_answer(c.answer);
    const RelayAnswer answer = relay(env_, "GET", "/api/imo-avalanche/forecast/details/TN/", "lang=en");
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.content_type, c.content_type);
    EXPECT_EQ(answer.body, c.body);
    // The stamp is added to the 204 and the 503 too, so it marks when an answer came, not that it
    // was a success.
    EXPECT_TRUE(has_header(answer, kFetchedAtHeader));
  }
}

// Running out of time gives 504 whether the stall comes before the headers or inside the body. The
// text tells the two apart: "request failed" or "Could not read".
TEST_F(RelayTest, StalledUpstreamEndsWithAClearErrorWithinItsLimit) {
  struct Case {
    std::string path, query, prefix;
    bool send_headers;  // stall in the body instead of before the headers
  };
  const std::vector<Case> cases = {
      {"/api/imo-avalanche/forecast/details/EY/", "lang=is", "IMO avalanche request failed: ", false},
      {"/api/imo-cap/capbroker/active/detailed/all", "", "Could not read IMO warnings response: ", true},
      {"/api/ust/aq/a/getStations", "", "UST air quality request failed: ", false},
  };
  env_.timeout_override = 600ms;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Copied so that the handler doesn't refer to the table, which is gone before the fixture's
    // server is.
    const bool send_headers = c.send_headers;
    serve([send_headers](const RecordedRequest&, Responder& r) {
      // Announces 100 bytes and sends one, so the relay has the headers and then waits for the
      // rest of the body.
      if (send_headers) r.write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n[");
      r.wait_for_stop(30s);
    });
    env_.timeout_override = 600ms;
    const auto start = std::chrono::steady_clock::now();
    const RelayAnswer answer = relay(env_, "GET", c.path, c.query);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(answer.status, 504);
    EXPECT_EQ(answer.content_type, "text/plain; charset=utf-8");
    EXPECT_TRUE(answer.body.starts_with(c.prefix)) << answer.body;
    // The error must fit on one line, without a line break from the underlying message.
    EXPECT_EQ(answer.body.find('\n'), std::string::npos);
    EXPECT_FALSE(has_header(answer, kFetchedAtHeader));
    // The call must last about the 600 ms set above, with 50 ms of slack. Ending within 5 s shows
    // that the routes' usual 12 s or 20 s did not apply.
    EXPECT_GE(elapsed, 550ms);
    EXPECT_LT(elapsed, 5s);
  }
}

// Failures to connect give 502, as opposed to the 504 for running out of time.
TEST_F(RelayTest, UnreachableOrUntrustedUpstreamIsABadGateway) {
  serve_answer(test::http_response(200, "{}", {"Content-Type: application/json"}));
  // Comes after serve_answer, which would otherwise restore the bundle.
  env_.ca_bundle.clear();  // the public roots do not know the test CA
  RelayAnswer answer = relay(env_, "GET", "/api/ust/aq/a/getLatest", "");
  EXPECT_EQ(answer.status, 502);
  EXPECT_TRUE(answer.body.starts_with("UST air quality request failed: ")) << answer.body;
  EXPECT_TRUE(requests().empty());

  // Port 1 is expected to have no listener, so this connection fails before certificates play a
  // part. The server is not restarted in between, which would reset this base.
  env_.bases.ust = "https://127.0.0.1:1";
  answer = relay(env_, "GET", "/api/ust/aq/a/getLatest", "");
  EXPECT_EQ(answer.status, 502);
  EXPECT_TRUE(answer.body.starts_with("UST air quality request failed: ")) << answer.body;
}

TEST_F(RelayTest, BodiesOverTheSizeCapAreRefused) {
  // One byte above the cap is enough to be refused. The upstream's 200 is not passed on, since the
  // body could not be delivered whole.
  serve_answer(test::http_response(200, std::string(kMaxResponseBodyBytes + 1, '['), {"Content-Type: application/json"}));
  const RelayAnswer answer = relay(env_, "GET", "/api/imo-cap/capbroker/active/detailed/all", "");
  EXPECT_EQ(answer.status, 502);
  EXPECT_EQ(answer.body, "Could not read IMO warnings response: the response body is larger than 16 MiB");
}

TEST(RelayTimeouts, PerRoute) {
  EXPECT_EQ(relay_timeout("/api/imo-cap/capbroker/active/detailed/all"), 20s);
  EXPECT_EQ(relay_timeout("/api/imo-avalanche/forecast/details/SV/"), 20s);
  EXPECT_EQ(relay_timeout("/api/ust/aq/a/getStations"), 12s);
  EXPECT_EQ(relay_timeout("/api/ust/aq/a/getLatest"), 12s);
  // A path without a route has no limit to report and gives zero.
  EXPECT_EQ(relay_timeout("/api/elsewhere"), 0ms);
}

}  // namespace
}  // namespace frelka
