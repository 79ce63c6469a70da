/*
 * Performs one blocking HTTPS GET through libcurl and sorts the result into success, client
 * failure, request failure or body-read failure. http_get keeps the handle, the header list and an
 * Exchange local to the call; curl_easy_perform then calls on_header and on_body, which fill that
 * Exchange. A status line resets it, so after a redirect chain it describes the last response. On
 * failure its flags decide how the error is classified; on success its content type and body move
 * into the result.
 */
#include "http_get.h"

#include <curl/curl.h>
#include <strings.h>

#include <memory>

namespace frelka {

namespace {

constexpr long kMaxRedirects = 10;

// What the header callback learns about the response being received; reset at
// every status line so only the last response of a redirect chain counts.
struct Exchange {
  // The limit belongs to the request, not the response, so on_header carries it across each reset.
  std::size_t max_body_bytes = 0;
  bool too_large = false;
  std::string body;
  std::optional<std::string> content_type;
  // Set at the blank line that ends a non-1xx header block; http_get uses it to tell a body
  // failure from a request failure.
  bool headers_complete = false;
  bool is_redirect = false;
  long status = 0;
};

// For " text/html\r\n", first is 1 and last is 9, so the 9 characters of "text/html" remain.
std::string trim(std::string_view text) {
  // A value of only blanks is an empty value, not its line ending.
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  const std::string_view line(data, size * count);
  // "HTTP/1.1 200 OK" has its first space at index 8, so parsing starts at "200" and stops at the
  // next blank. Without a space the status stays 0 and the blank line does not mark the headers
  // complete.
  if (line.starts_with("HTTP/")) {
    const std::size_t cap = exchange->max_body_bytes;
    *exchange = Exchange{};
    exchange->max_body_bytes = cap;
    const auto space = line.find(' ');
    if (space != std::string_view::npos) exchange->status = std::strtol(line.data() + space + 1, nullptr, 10);
  } else if (line == "\r\n" || line == "\n") {
    // Interim 1xx responses are followed by the real one.
    if (exchange->status >= 200) exchange->headers_complete = true;
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    const auto name = line.substr(0, colon);
    const auto value = line.substr(colon + 1);
    // The first Content-Type of a response wins; a repeated one finds the field set and is
    // ignored.
    if (name.size() == 12 && strncasecmp(name.data(), "content-type", 12) == 0 && !exchange->content_type) {
      exchange->content_type = trim(value);
    } else if (name.size() == 8 && strncasecmp(name.data(), "location", 8) == 0 && exchange->status >= 300 &&
               exchange->status < 400) {
      // Needs both a 3xx status and a Location header; a 304 without Location is treated as a
      // final response.
      exchange->is_redirect = true;
    }
  }
  // libcurl aborts the transfer unless the callback reports every byte as consumed, so ignored
  // lines return the full size too.
  return size * count;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  const size_t bytes = size * count;
  // The body never grows past the cap, so the subtraction cannot wrap. With a cap of 100 and 90
  // bytes held, a chunk of 10 still fits and one of 11 is refused whole.
  if (bytes > exchange->max_body_bytes - exchange->body.size()) {
    exchange->too_large = true;
    return CURL_WRITEFUNC_ERROR;  // ends the transfer
  }
  exchange->body.append(data, bytes);
  return bytes;
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Prefers the detailed text libcurl left in the buffer and falls back to the generic text for the
// code. Line breaks at the end are dropped and inner ones become blanks, which keeps the error on
// one line.
std::string describe(CURLcode code, const char* buffer) {
  std::string text = buffer[0] != '\0' ? buffer : curl_easy_strerror(code);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// Only exact multiples are shown in MiB: 16777216 gives "16 MiB", while 1572864 stays "1572864
// bytes".
std::string size_text(std::size_t bytes) {
  constexpr std::size_t kMiB = 1024 * 1024;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

void http_global_init() { curl_global_init(CURL_GLOBAL_DEFAULT); }

HttpGetResult http_get(const HttpGetRequest& request) {
  HttpGetResult result;
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) {
    result.outcome = HttpGetResult::Outcome::kClientFailed;
    result.error = "curl_easy_init failed";
    return result;
  }
  char error_buffer[CURL_ERROR_SIZE] = {0};
  Exchange exchange;
  exchange.max_body_bytes = request.max_body_bytes;
  std::unique_ptr<curl_slist, SlistDeleter> headers;
  for (const auto& header : request.headers) {
    // On failure the append returns null and leaves the old list alone, so headers still owns it
    // and frees it on return.
    curl_slist* grown = curl_slist_append(headers.get(), header.c_str());
    if (grown == nullptr) {
      result.outcome = HttpGetResult::Outcome::kClientFailed;
      result.error = "out of memory";
      return result;
    }
    // After the first append, grown is the same head pointer that headers already holds. Resetting
    // without releasing first would free the list just extended.
    headers.release();
    headers.reset(grown);
  }

  CURL* h = curl.get();
  CURLcode setup = CURLE_OK;
  // Keeps the first error and skips the options after it, so one check below covers them all.
  // curl_easy_setopt is variadic and does not convert numbers, which is why they are passed as
  // long.
  auto set = [&](CURLoption option, auto value) {
    if (setup == CURLE_OK) setup = curl_easy_setopt(h, option, value);
  };
  set(CURLOPT_ERRORBUFFER, error_buffer);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_PROTOCOLS_STR, "https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // A proxy's CONNECT answer is not the service's response.
  set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kMaxRedirects);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.ca_bundle.empty()) set(CURLOPT_CAINFO, request.ca_bundle.c_str());
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
  set(CURLOPT_HTTPGET, 1L);
  set(CURLOPT_HTTPHEADER, headers.get());
  set(CURLOPT_HEADERFUNCTION, on_header);
  set(CURLOPT_HEADERDATA, &exchange);
  set(CURLOPT_WRITEFUNCTION, on_body);
  set(CURLOPT_WRITEDATA, &exchange);
  set(CURLOPT_URL, request.url.c_str());
  if (setup != CURLE_OK) {
    result.outcome = HttpGetResult::Outcome::kClientFailed;
    result.error = describe(setup, error_buffer);
    return result;
  }

  // Blocks until the exchange ends; the pointers handed over above must stay valid until then.
  const CURLcode code = curl_easy_perform(h);
  if (code != CURLE_OK) {
    // Once the final response's headers are in, a failure is a failure to
    // read its body; before that (or while following a redirect) the request
    // itself failed.
    const bool reading_body = exchange.headers_complete && !exchange.is_redirect && code != CURLE_TOO_MANY_REDIRECTS;
    result.outcome = reading_body ? HttpGetResult::Outcome::kReadFailed : HttpGetResult::Outcome::kRequestFailed;
    result.error = describe(code, error_buffer);
    result.timed_out = code == CURLE_OPERATION_TIMEDOUT;
    // Refusing a chunk in on_body surfaces as a generic write error, so the outcome and text are
    // replaced with the actual cause.
    if (exchange.too_large) {
      result.outcome = HttpGetResult::Outcome::kReadFailed;
      result.error = "the response body is larger than " + size_text(request.max_body_bytes);
    }
    return result;
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // An HTTP error status is still a completed exchange: a 404 leaves the outcome at kOk, and the
  // caller must look at status.
  result.status = status;
  result.content_type = std::move(exchange.content_type);
  result.body = std::move(exchange.body);
  return result;
}

}  // namespace frelka
