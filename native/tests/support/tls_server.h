// A small HTTPS server and an HTTP CONNECT proxy for the command tests: real
// sockets, real TLS, one request per connection, scripted answers.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace frelka::test {

struct RecordedRequest {
  std::string method;
  std::string target;  // path and query exactly as sent
  std::vector<std::pair<std::string, std::string>> headers;

  // The value of a header (case-insensitive name); empty when absent.
  std::string header(std::string_view name) const;
  bool has_header(std::string_view name) const;
};

class Responder {
 public:
  virtual ~Responder() = default;
  virtual void write(std::string_view bytes) = 0;
  // Sleeps until the server stops or the time passes; true when stopping.
  virtual bool wait_for_stop(std::chrono::milliseconds limit) = 0;
};

using Handler = std::function<void(const RecordedRequest&, Responder&)>;

// "HTTP/1.1 <status> X\r\n" + headers + Content-Length + Connection: close + body.
std::string http_response(int status, std::string_view body, std::vector<std::string> headers = {});

class TlsServer {
 public:
  TlsServer(const std::string& certificate_file, const std::string& key_file, Handler handler);
  ~TlsServer();
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;

  int port() const { return port_; }
  std::string origin() const { return "https://127.0.0.1:" + std::to_string(port_); }
  std::vector<RecordedRequest> requests() const;

 private:
  class Impl;
  void accept_loop();
  void serve(int fd);

  Handler handler_;
  void* ssl_ctx_ = nullptr;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::condition_variable stop_cv_;
  std::vector<RecordedRequest> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

// Tunnels CONNECT requests to the named 127.0.0.1 port and records targets.
class ConnectProxy {
 public:
  ConnectProxy();
  ~ConnectProxy();
  ConnectProxy(const ConnectProxy&) = delete;
  ConnectProxy& operator=(const ConnectProxy&) = delete;

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> targets() const;

 private:
  void accept_loop();
  void tunnel(int fd);

  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> targets_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace frelka::test
