// The five commands against a real local HTTPS server that trusts only a CA
// made for the test run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>

#include "commands.h"
#include "http_get.h"
#include "test_tls.h"
#include "tls_server.h"

namespace frelka {
namespace {

using namespace std::chrono_literals;
using test::RecordedRequest;
using test::Responder;
using test::TlsServer;

using Command = std::function<CommandResult(const CommandEnvironment&, std::string_view, std::string_view)>;

// The fetch_imo_xml command takes no resource, so this adapter drops the second argument. That
// gives the five commands one signature, and the case tables can call them through a pointer. A
// resource written in a kXml row would be ignored.
const Command kXml = [](const CommandEnvironment& e, std::string_view, std::string_view q) {
  return fetch_imo_xml(e, q);
};
const Command kWeather = fetch_imo_weather;
const Command kHazard = fetch_imo_hazard;
const Command kAurora = fetch_aurora_json;
const Command kVegagerdin = fetch_vegagerdin_json;

// Every base on the same server, each under its own prefix, so the request
// target shows which base a resource used.
CommandEnvironment environment_for(const std::string& origin) {
  CommandEnvironment env;
  // The strings fill the bases by position, so their order must follow the order the bases expect.
  // A swapped pair would show up as a wrong prefix in the recorded target, such as /swpc where /om
  // is expected.
  env.bases = {origin + "/xml", origin + "/api", origin + "/swpc", origin + "/om",
               origin + "/veg", origin + "/umf", origin + "/aval", origin + "/ust"};
  // The server's certificate comes from the test CA, so without this bundle the handshake would
  // fail before a request is sent. UntrustedCertificatesFail relies on exactly that.
  env.ca_bundle = test::test_tls().trusted_ca;
  return env;
}

// Fixture that pairs one running server with the environment pointing at it. A test calls serve or
// serve_answer first, then adjusts env_, runs a command and compares the result with what the
// server recorded.
class CommandsTest : public testing::Test {
 protected:
  // Replaces both the server and the whole environment. The request log starts empty again, and
  // earlier changes to env_, such as timeout_override, another base or a cleared ca_bundle, are
  // lost. Tests therefore make those changes after this call.
  void serve(test::Handler handler, bool trusted = true) {
    const auto& tls = test::test_tls();
    server_ = std::make_unique<TlsServer>(trusted ? tls.server_certificate : tls.untrusted_server_certificate,
                                          trusted ? tls.server_key : tls.untrusted_server_key, std::move(handler));
    env_ = environment_for(server_->origin());
  }
  // Gives the same raw answer to whatever is requested. The string is captured by value because
  // the handler lives on in the server after this function returns.
  void serve_answer(std::string answer) {
    serve([answer](const RecordedRequest&, Responder& r) { r.write(answer); });
  }
  // Reads the log of the current server, so requests seen by a replaced server are gone. It needs
  // an earlier serve call, since server_ is null until then.
  std::vector<RecordedRequest> requests() const { return server_->requests(); }

  std::unique_ptr<TlsServer> server_;
  CommandEnvironment env_;
};

std::string ok_json() { return test::http_response(200, "{\"ok\":true}", {"Content-Type: application/json"}); }

// Checks both directions for each table row: what the command hands back, and what the server
// actually received. One server handles the whole table, so its log grows by one entry per row.
TEST_F(CommandsTest, EachResourceRequestsItsUrlWithItsHeaders) {
  serve_answer(ok_json());
  struct Case {
    const Command* command;
    // An empty extra_name means that neither of the two custom headers may appear on the request.
    std::string resource, query, target, accept, extra_name, extra_value;
  };
  const std::string geo = "application/geo+json, application/json";
  const std::string forecast_query = "op_w=xml&type=forec&lang=is&view=xml&ids=1";
  // The rows pair a resource name with its full target. An empty query must leave no question mark
  // behind, as in /api/weather/observations/aws/hour, and aurora and Vegagerdin resources are
  // split over two bases each.
  const std::vector<Case> cases = {
      {&kXml, "", "", "/xml/", "application/xml,text/xml", "", ""},
      {&kXml, "", forecast_query, "/xml/?" + forecast_query, "application/xml,text/xml", "", ""},
      {&kWeather, "10min", "stations=1", "/api/weather/observations/aws/10min?stations=1", "application/json", "", ""},
      {&kWeather, "hour", "", "/api/weather/observations/aws/hour", "application/json", "", ""},
      {&kHazard, "earthquakes", "start_time=2026-01-01", "/api/quakes/events?start_time=2026-01-01", geo,
       "x-vi-api-version", "2026-07-01"},
      {&kHazard, "volcano", "", "/api/epos/volcano/general-information/volcanoes-status", geo, "", ""},
      {&kAurora, "kp", "", "/swpc/products/noaa-planetary-k-index.json", "application/json", "", ""},
      {&kAurora, "kp-forecast", "", "/swpc/products/noaa-planetary-k-index-forecast.json", "application/json", "", ""},
      {&kAurora, "weather", "a=1", "/om/v1/forecast?a=1", "application/json", "", ""},
      {&kVegagerdin, "road-status", "f=json", "/veg/arcgis/rest/services/data/faerd/FeatureServer/15/query?f=json",
       "application/json", "", ""},
      {&kVegagerdin, "road-geometry", "f=json",
       "/veg/arcgis/rest/services/data/vegakerfi/MapServer/6/query?f=json", "application/json", "", ""},
      {&kVegagerdin, "station-catalog", "f=json",
       "/veg/arcgis/rest/services/data/elit_maelistodvar/MapServer/15/query?f=json", "application/json", "", ""},
      // The query is sent verbatim: not re-encoded, not reordered.
      {&kVegagerdin, "weather-live", "operationName=WeatherStations&variables=%7B%7D&z=%20a",
       "/umf/graphql?operationName=WeatherStations&variables=%7B%7D&z=%20a", "application/json",
       "x-apollo-operation-name", "WeatherStations"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.target);
    const CommandResult result = (*c.command)(env_, c.resource, c.query);
    // A fatal check, because the lines below dereference the response, which a failed command need
    // not have.
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.response->status, 200);
    EXPECT_EQ(result.response->content_type, "application/json");
    EXPECT_EQ(result.response->body, "{\"ok\":true}");

    // Row i matches log entry i because each row makes exactly one request. An additional request,
    // for instance a retry, would shift the later rows, and a missing one makes at() throw.
    const RecordedRequest sent = requests().at(i);
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.target, c.target);
    EXPECT_EQ(sent.header("Accept"), c.accept);
    // Both custom headers are checked on every row, so one that leaks to another resource is
    // caught. For weather-live, x-apollo-operation-name must equal WeatherStations while
    // x-vi-api-version must be absent.
    for (const char* custom : {"x-vi-api-version", "x-apollo-operation-name"}) {
      if (c.extra_name == custom) {
        EXPECT_EQ(sent.header(custom), c.extra_value);
      } else {
        EXPECT_FALSE(sent.has_header(custom)) << custom;
      }
    }
    for (const char* absent : {"User-Agent", "Cookie", "Authorization", "Content-Length"}) {
      EXPECT_FALSE(sent.has_header(absent)) << absent;
    }
  }
}

// A refused query must cost no network traffic, so the server's log is compared after every row as
// well as the error text.
TEST_F(CommandsTest, QueryValidationRejectsBeforeAnyRequest) {
  serve_answer(ok_json());
  // Exactly the longest permitted query, used to build one row at the limit and one just above it.
  const std::string at_limit(kMaxQueryBytes, 'a');
  struct Case {
    const Command* command;
    std::string resource, query, error;  // empty error: the request is made
  };
  // In the first row two bytes of "q=" replace two of the a's, so the length stays at
  // kMaxQueryBytes and passes; adding one byte to at_limit fails. A raw # is refused while its
  // escaped form %23 passes. The NUL row gives its length, 5, explicitly, because a plain C string
  // would end after "a=1" and be valid.
  const std::vector<Case> cases = {
      {&kWeather, "hour", "q=" + at_limit.substr(2), ""},
      {&kWeather, "hour", at_limit + "a", "Invalid IMO weather query."},
      {&kXml, "", "ids=%231", ""},
      {&kXml, "", "ids=#1", "Invalid IMO query."},
      {&kHazard, "volcano", "a=1\rb", "Invalid IMO hazard query."},
      {&kAurora, "weather", "a=1\nb", "Invalid aurora query."},
      {&kVegagerdin, "road-status", "#", "Invalid Vegagerdin query."},
      // Would otherwise be sent cut short at the NUL.
      {&kWeather, "hour", std::string("a=1\0b", 5), "Invalid IMO weather query."},
      // The query is checked before the resource.
      {&kHazard, "Volcano", "a#", "Invalid IMO hazard query."},
  };
  // Running total of the rows that should have reached the server. A refused row leaves it
  // unchanged, so an unwanted request is reported at the row that caused it.
  std::size_t expected_requests = 0;
  for (const auto& c : cases) {
    // Prints the length instead of the text for long queries, which would otherwise flood the
    // failure output.
    SCOPED_TRACE(c.query.size() > 40 ? std::to_string(c.query.size()) + " bytes" : c.query);
    const CommandResult result = (*c.command)(env_, c.resource, c.query);
    if (c.error.empty()) {
      ASSERT_TRUE(result.ok()) << result.error;
      ++expected_requests;
    } else {
      EXPECT_FALSE(result.ok());
      EXPECT_EQ(result.error, c.error);
    }
    EXPECT_EQ(requests().size(), expected_requests);
  }
}

// Names are matched exactly: another letter case, a trailing space or an empty name is refused.
// The lists are per command too, since "weather" is known to the aurora command but not to the
// Vegagerdin one.
TEST_F(CommandsTest, ResourcesOutsideTheAllowListsAreRefused) {
  serve_answer(ok_json());
  struct Case {
    const Command* command;
    std::string resource, query, error;
  };
  // The queries here pass the general query check, so the resource decides the outcome. In the
  // last two rows the resource is known but takes no parameters, although the same "a=1" is
  // accepted for aurora weather.
  const std::vector<Case> cases = {
      {&kWeather, "HOUR", "", "Unsupported IMO weather resource."},
      {&kWeather, "", "", "Unsupported IMO weather resource."},
      {&kHazard, "Volcano", "", "Unsupported IMO hazard resource."},
      {&kHazard, "earthquakes ", "", "Unsupported IMO hazard resource."},
      {&kAurora, "Kp", "", "Unsupported aurora resource."},
      {&kVegagerdin, "weather", "", "Unsupported Vegagerdin resource."},
      {&kAurora, "kp", "a=1", "Aurora resource does not accept query parameters."},
      {&kAurora, "kp-forecast", "a=1", "Aurora resource does not accept query parameters."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resource);
    const CommandResult result = (*c.command)(env_, c.resource, c.query);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, c.error);
  }
  // No row is expected to get through, so a single check at the end covers the whole table.
  EXPECT_TRUE(requests().empty());
}

// ok() means that an answer arrived and was read, not that its status was a success. Callers have
// to look at the status themselves to notice a 404.
TEST_F(CommandsTest, ErrorStatusIsDataWithItsBody) {
  const std::string page = "<!doctype html><title>Not Found</title><p>nothing here</p>";
  serve_answer(test::http_response(404, page, {"Content-Type: text/html; charset=utf-8"}));
  const CommandResult result = fetch_imo_hazard(env_, "earthquakes", "");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.response->status, 404);
  EXPECT_EQ(result.response->content_type, "text/html; charset=utf-8");
  EXPECT_EQ(result.response->body, page);
}

TEST_F(CommandsTest, ContentTypeIsNullUnlessVisibleAscii) {
  struct Case {
    std::vector<std::string> headers;
    std::optional<std::string> expected;
  };
  // A horizontal tab inside the value is kept, while a byte above ASCII or the DEL character turns
  // the whole value into null. The value is not partly kept or repaired.
  const std::vector<Case> cases = {
      {{"Content-Type: text/xml;\tcharset=utf-8"}, "text/xml;\tcharset=utf-8"},
      {{"Content-Type: text/plain; name=\xC8"}, std::nullopt},  // byte 200
      {{"Content-Type: text/plain; a=\x7F"}, std::nullopt},
      // Present but empty is an empty value, not a missing one.
      {{"Content-Type: "}, ""},
      {{"Content-Type:"}, ""},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    serve_answer(test::http_response(200, "x", c.headers));
    const CommandResult result = fetch_imo_xml(env_, "");
    ASSERT_TRUE(result.ok()) << result.error;
    // Compares optionals, so a missing value and an empty string count as different results.
    EXPECT_EQ(result.response->content_type, c.expected);
  }
}

// The valid pair C3 AD survives. FF can't start a sequence, and the following C3 needs a
// continuation byte but meets a space, so each becomes one U+FFFD, which is EF BF BD in UTF-8.
TEST_F(CommandsTest, InvalidUtf8IsReplacedNotRefused) {
  serve_answer(test::http_response(200, "Reykjav\xC3\xADk \xFF\xC3 end", {"Content-Type: text/plain"}));
  const CommandResult result = fetch_imo_weather(env_, "hour", "");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.response->body, "Reykjav\xC3\xADk \xEF\xBF\xBD\xEF\xBF\xBD end");
}

// /hop/N redirects to /hop/N-1 until /hop/0 answers.
void redirect_chain(const RecordedRequest& request, Responder& r) {
  // The +5 skips "/hop/" itself. The command puts a slash after its base, so the first target ends
  // in "10/"; stoi stops at that slash and still yields 10.
  const int left = std::stoi(request.target.substr(request.target.find("/hop/") + 5));
  if (left == 0) {
    r.write(test::http_response(200, "arrived", {"Content-Type: text/plain"}));
  } else {
    // The location is a path without a host, so the chain stays on the same server and keeps its
    // certificate.
    r.write(test::http_response(302, "", {"Location: /xml/hop/" + std::to_string(left - 1)}));
  }
}

// Starting at /hop/N takes N redirects before the final answer. N = 10 therefore means eleven
// requests and success, and N = 11 goes one redirect past the limit.
TEST_F(CommandsTest, TenRedirectsAreFollowedElevenAreNot) {
  serve(redirect_chain);
  const std::string origin = server_->origin();
  env_.bases.imo_xml = origin + "/xml/hop/10";
  CommandResult result = fetch_imo_xml(env_, "");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.response->status, 200);
  EXPECT_EQ(result.response->body, "arrived");

  // The same server can be reused because the handler keeps no state: the remaining count travels
  // in the path.
  env_.bases.imo_xml = origin + "/xml/hop/11";
  result = fetch_imo_xml(env_, "");
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.error.starts_with("IMO request failed: ")) << result.error;
}

// The redirect is neither followed nor handed back as a 301. Unlike the 404 above, it ends as a
// request failure with no response data.
TEST_F(CommandsTest, RedirectToPlainHttpIsRefused) {
  serve_answer(test::http_response(301, "", {"Location: http://127.0.0.1:1/elsewhere"}));
  const CommandResult result = fetch_aurora_json(env_, "kp", "");
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.error.starts_with("Aurora request failed: ")) << result.error;
}

// Covers both ways trust can be missing: a certificate from outside the trusted CA, and a
// certificate from the test CA when that CA is not configured.
TEST_F(CommandsTest, UntrustedCertificatesFail) {
  serve([](const RecordedRequest&, Responder& r) { r.write(ok_json()); }, /*trusted=*/false);
  CommandResult result = fetch_vegagerdin_json(env_, "road-status", "");
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.error.starts_with("Vegagerdin request failed: ")) << result.error;

  // The system's public roots do not know the test CA either.
  serve_answer(ok_json());
  // Must come after serve_answer, which fills the bundle in again.
  env_.ca_bundle.clear();
  result = fetch_imo_xml(env_, "");
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.error.starts_with("IMO request failed: ")) << result.error;
  // This log belongs to the second server. It stays empty because the client gives up during the
  // handshake, before it sends an HTTP request.
  EXPECT_TRUE(requests().empty());
}

TEST_F(CommandsTest, StalledServerFailsAsRequestFailureWithinTheTimeout) {
  serve([](const RecordedRequest&, Responder& r) { r.wait_for_stop(30s); });
  // The lower bound below leaves 50 ms of slack for timer precision. The upper bound of 5 s is far
  // under this command's normal 20 s, so passing also shows that the override took effect.
  env_.timeout_override = 600ms;
  const auto start = std::chrono::steady_clock::now();
  const CommandResult result = fetch_imo_weather(env_, "10min", "");
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.error.starts_with("IMO weather request failed: ")) << result.error;
  EXPECT_GE(elapsed, 550ms);
  EXPECT_LT(elapsed, 5s);
}

// Leaves timeout_override unset, so the built-in limit is measured on a real call rather than just
// read from command_timeout. This test takes about eight seconds to run.
TEST_F(CommandsTest, StalledXmlServerFailsAfterTheRealEightSeconds) {
  serve([](const RecordedRequest&, Responder& r) { r.wait_for_stop(30s); });
  const auto start = std::chrono::steady_clock::now();
  const CommandResult result = fetch_imo_xml(env_, "ids=1");
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(result.error.starts_with("IMO request failed: ")) << result.error;
  EXPECT_GE(elapsed, 7900ms);
  EXPECT_LT(elapsed, 12s);
}

TEST(CommandTimeouts, PerCommand) {
  EXPECT_EQ(command_timeout("fetch_imo_xml"), 8s);
  EXPECT_EQ(command_timeout("fetch_imo_weather"), 20s);
  EXPECT_EQ(command_timeout("fetch_imo_hazard"), 20s);
  EXPECT_EQ(command_timeout("fetch_aurora_json"), 12s);
  EXPECT_EQ(command_timeout("fetch_vegagerdin_json"), 12s);
}

// The error wording depends on how far the exchange got. Once the headers have arrived, a failure
// is reported as "Could not read", whether the connection stalls or closes.
TEST_F(CommandsTest, BodyThatStopsMidwayFailsAsReadFailure) {
  struct Case {
    const Command* command;
    std::string resource, prefix;
    bool close_early;  // close the connection instead of stalling
  };
  const std::vector<Case> cases = {
      {&kVegagerdin, "road-status", "Could not read Vegagerdin response: ", false},
      {&kAurora, "kp", "Could not read aurora response: ", false},
      {&kHazard, "volcano", "Could not read IMO hazard response: ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    // Copied out of the row so that the handler holds its own value. The server belongs to the
    // fixture and outlives the table, which ends with the test body.
    const bool close_early = c.close_early;
    serve([close_early](const RecordedRequest&, Responder& r) {
      // Promises 1000 bytes but sends 13, so the body is recognisably incomplete in both variants.
      r.write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n{\"features\":[");
      if (!close_early) r.wait_for_stop(30s);
    });
    env_.timeout_override = 700ms;
    const CommandResult result = (*c.command)(env_, c.resource, "");
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.starts_with(c.prefix)) << result.error;
  }
}

TEST_F(CommandsTest, BodiesOverTheSizeCapAreRefused) {
  // At the cap the body is whole; one byte more and the command fails
  // instead of holding an unbounded answer in memory.
  const std::string at_cap(kMaxResponseBodyBytes, 'a');
  serve_answer(test::http_response(200, at_cap, {"Content-Type: text/plain"}));
  CommandResult result = fetch_imo_weather(env_, "hour", "");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.response->body.size(), kMaxResponseBodyBytes);

  // With Content-Length the size is known from the headers. Without it the body ends when the
  // connection closes, so the excess shows only as bytes arrive. Both must give the same error.
  for (const bool announced : {true, false}) {
    SCOPED_TRACE(announced ? "with Content-Length" : "without Content-Length");
    std::string answer = announced ? test::http_response(200, at_cap + "a", {"Content-Type: text/plain"})
                                   : "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" +
                                         at_cap + "a";
    serve_answer(std::move(answer));
    result = fetch_vegagerdin_json(env_, "road-status", "");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, "Could not read Vegagerdin response: the response body is larger than 16 MiB");
  }
}

// Sets environment variables for one test and restores them afterwards.
class ScopedEnv {
 public:
  // Records the old value before overwriting it, and keeps "not set" apart from "set but empty".
  // The names in one list must differ: with a repeated name the second saved value would be the
  // first new one, and that would be restored last.
  explicit ScopedEnv(std::vector<std::pair<std::string, std::string>> values) {
    for (auto& [name, value] : values) {
      const char* old = std::getenv(name.c_str());
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  ~ScopedEnv() {
    for (auto& [name, value] : saved_) {
      // A variable that did not exist is removed again, since an empty value is not the same as no
      // variable.
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(CommandsTest, ProxyFromTheEnvironmentIsUsed) {
  serve_answer(ok_json());
  // Computed once, because the server and its port stay the same throughout the first loop.
  const std::string target = "CONNECT 127.0.0.1:" + std::to_string(server_->port());
  for (const char* variable : {"HTTPS_PROXY", "https_proxy", "ALL_PROXY", "all_proxy"}) {
    SCOPED_TRACE(variable);
    test::ConnectProxy proxy;
    // Declared after the proxy, so it is destroyed first and the variable is restored before the
    // proxy it names goes away.
    ScopedEnv env({{variable, proxy.url()}});
    const CommandResult result = fetch_imo_weather(env_, "hour", "");
    ASSERT_TRUE(result.ok()) << result.error;
    // Exactly one tunnel, opened to the test server, proves that the call went through the proxy.
    // A fresh proxy per variable keeps earlier tunnels out of the list.
    EXPECT_EQ(proxy.targets(), std::vector<std::string>{target});
  }
  {
    // Through the tunnel the service's certificate is still checked, and a
    // failure there is the request's, not the body's.
    test::ConnectProxy proxy;
    ScopedEnv env({{"HTTPS_PROXY", proxy.url()}});
    serve([](const RecordedRequest&, Responder& r) { r.write(ok_json()); }, /*trusted=*/false);
    const CommandResult result = fetch_imo_xml(env_, "");
    EXPECT_TRUE(result.error.starts_with("IMO request failed: ")) << result.error;
    // The tunnel was opened, so the failure came from the certificate check behind it and not from
    // reaching the proxy.
    EXPECT_EQ(proxy.targets().size(), 1u);
    serve_answer(ok_json());
  }
  // The proxy is configured but the server's host is exempt. A successful result with no tunnel
  // recorded means the connection was direct.
  for (const char* variable : {"NO_PROXY", "no_proxy"}) {
    SCOPED_TRACE(variable);
    test::ConnectProxy proxy;
    ScopedEnv env({{"HTTPS_PROXY", proxy.url()}, {variable, "127.0.0.1"}});
    const CommandResult result = fetch_imo_weather(env_, "hour", "");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(proxy.targets().empty());
  }
}

TEST_F(CommandsTest, SimultaneousCallsCompleteIndependently) {
  // Each answer waits until both requests have arrived: calls that ran one
  // after the other would see "alone".
  std::mutex mutex;
  std::condition_variable arrived;
  int count = 0;
  // The locals are captured by reference, which works because both calls are waited for before the
  // test body ends.
  serve([&](const RecordedRequest& request, Responder& r) {
    std::unique_lock lock(mutex);
    ++count;
    arrived.notify_all();
    // Waiting releases the mutex, which lets the other handler in to raise the count. The count
    // never goes down, so the second arrival passes at once and the first wakes up. The 5 s limit
    // keeps serial calls from hanging.
    const bool together = arrived.wait_for(lock, 5s, [&] { return count >= 2; });
    lock.unlock();
    r.write(test::http_response(200, together ? request.target : "alone", {"Content-Type: text/plain"}));
  });
  // The explicit async policy gives each call its own thread. The default policy may put the work
  // off until get(), which would run the calls one after the other.
  auto first = std::async(std::launch::async, [&] { return fetch_imo_weather(env_, "hour", "n=1"); });
  auto second = std::async(std::launch::async, [&] { return fetch_imo_weather(env_, "hour", "n=2"); });
  const CommandResult a = first.get();
  const CommandResult b = second.get();
  ASSERT_TRUE(a.ok() && b.ok()) << a.error << b.error;
  // Each body echoes its own target, so mixed-up answers would be noticed as well as serial ones.
  EXPECT_EQ(a.response->body, "/api/weather/observations/aws/hour?n=1");
  EXPECT_EQ(b.response->body, "/api/weather/observations/aws/hour?n=2");
}

}  // namespace
}  // namespace frelka
