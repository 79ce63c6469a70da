/*
 * Runs two loopback servers on the same plan: the constructor listens and starts an acceptor
 * thread, which gives each accepted connection a thread of its own. TlsServer reads one request
 * head over TLS, records it and lets the handler write the answer; ConnectProxy reads a plain
 * head, records its target and relays bytes both ways. The mutex guards what the connection
 * threads record, and the destructors set the stop flag, then join the acceptor before the
 * connections.
 */
#include "tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace frelka::test {

namespace {

int listen_on_loopback(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 64) != 0) {
    close(fd);
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  // The address was bound with port 0, so the kernel picked a free port and only getsockname can
  // tell which.
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

// Waits for a connection while checking the stop flag; -1 when stopping.
int accept_until_stopped(int listen_fd, const std::atomic<bool>& stopping) {
  while (!stopping) {
    pollfd p{listen_fd, POLLIN, 0};
    // The 50 ms timeout bounds how long a set stop flag goes unnoticed.
    if (poll(&p, 1, 50) > 0) {
      const int fd = accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) return fd;
    }
  }
  return -1;
}

void set_receive_timeout(int fd, int seconds) {
  timeval tv{seconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

// Expects a head that has been read up to its blank line. "GET /a?b=1 HTTP/1.1" has its spaces at
// 3 and 10, which gives the method "GET" and the six characters "/a?b=1" as target.
RecordedRequest parse_head(const std::string& head) {
  RecordedRequest request;
  std::size_t line_end = head.find("\r\n");
  const std::string first = head.substr(0, line_end);
  const auto space1 = first.find(' ');
  const auto space2 = first.find(' ', space1 + 1);
  request.method = first.substr(0, space1);
  request.target = first.substr(space1 + 1, space2 - space1 - 1);
  std::size_t start = line_end + 2;
  while (start < head.size()) {
    line_end = head.find("\r\n", start);
    // A CRLF right at the start of a line is the blank line that ends the headers, so body bytes
    // read along with the head are not parsed.
    if (line_end == std::string::npos || line_end == start) break;
    const std::string line = head.substr(start, line_end - start);
    const auto colon = line.find(':');
    if (colon != std::string::npos) {
      std::string value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(' '));
      request.headers.emplace_back(line.substr(0, colon), value);
    }
    start = line_end + 2;
  }
  return request;
}

}  // namespace

std::string RecordedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // The sizes are compared first because strncasecmp over name.size() characters would also
    // accept a longer key that merely begins with the name. With duplicates the first one sent
    // wins.
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
  }
  return {};
}

bool RecordedRequest::has_header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return true;
  }
  return false;
}

// Each entry in headers is a whole "Name: value" line without its CRLF, which is added here.
std::string http_response(int status, std::string_view body, std::vector<std::string> headers) {
  std::string out = "HTTP/1.1 " + std::to_string(status) + " X\r\n";
  for (const auto& header : headers) out += header + "\r\n";
  out += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  out.append(body);
  return out;
}

// --- TlsServer ---------------------------------------------------------------

class TlsServer::Impl : public Responder {
 public:
  Impl(SSL* ssl, TlsServer& server) : ssl_(ssl), server_(server) {}
  void write(std::string_view bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const int n = SSL_write(ssl_, bytes.data() + done, static_cast<int>(bytes.size() - done));
      // A failed write ends quietly, so the handler is not told that the client has gone.
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }
  bool wait_for_stop(std::chrono::milliseconds limit) override {
    std::unique_lock lock(server_.mutex_);
    // The predicate covers a stop that came before the wait and spurious wakeups; false means the
    // limit passed.
    return server_.stop_cv_.wait_for(lock, limit, [this] { return server_.stopping_.load(); });
  }

 private:
  SSL* ssl_;
  TlsServer& server_;
};

TlsServer::TlsServer(const std::string& certificate_file, const std::string& key_file, Handler handler)
    : handler_(std::move(handler)) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (SSL_CTX_use_certificate_chain_file(ctx, certificate_file.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, key_file.c_str(), SSL_FILETYPE_PEM) != 1) {
    SSL_CTX_free(ctx);
    throw std::runtime_error("cannot load " + certificate_file);
  }
  ssl_ctx_ = ctx;
  listen_fd_ = listen_on_loopback(port_);
  // Started last, since the new thread uses the listening socket and its connections use the
  // context.
  acceptor_ = std::thread([this] { accept_loop(); });
}

TlsServer::~TlsServer() {
  {
    // Holding the mutex keeps the flag from changing between a waiter's check and its sleep, where
    // the notification would be lost.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_cv_.notify_all();
  // Only the acceptor adds to connections_, so once it has ended the vector can be walked without
  // the lock.
  acceptor_.join();
  for (auto& connection : connections_) connection.join();
  close(listen_fd_);
  SSL_CTX_free(static_cast<SSL_CTX*>(ssl_ctx_));
}

std::vector<RecordedRequest> TlsServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void TlsServer::accept_loop() {
  for (;;) {
    const int fd = accept_until_stopped(listen_fd_, stopping_);
    if (fd < 0) return;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, fd] { serve(fd); });
  }
}

void TlsServer::serve(int fd) {
  // Limits each blocking receive, so a silent client cannot hold up the join in the destructor
  // forever.
  set_receive_timeout(fd, 10);
  SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ssl_ctx_));
  SSL_set_fd(ssl, fd);
  if (SSL_accept(ssl) == 1) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      const int n = SSL_read(ssl, buffer, sizeof buffer);
      if (n <= 0) break;
      head.append(buffer, static_cast<std::size_t>(n));
    }
    if (head.find("\r\n\r\n") != std::string::npos) {
      RecordedRequest request = parse_head(head);
      {
        // Recorded before the handler runs, so a client that has its answer already finds the
        // request in requests(). The lock ends with this block because wait_for_stop takes the
        // same mutex.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      Impl responder(ssl, *this);
      handler_(request, responder);
      SSL_shutdown(ssl);
    }
  }
  SSL_free(ssl);
  close(fd);
}

// --- ConnectProxy ------------------------------------------------------------

ConnectProxy::ConnectProxy() {
  listen_fd_ = listen_on_loopback(port_);
  acceptor_ = std::thread([this] { accept_loop(); });
}

ConnectProxy::~ConnectProxy() {
  // No lock or notification is needed here: the proxy's threads poll this atomic flag.
  stopping_ = true;
  acceptor_.join();
  for (auto& connection : connections_) connection.join();
  close(listen_fd_);
}

std::vector<std::string> ConnectProxy::targets() const {
  std::lock_guard lock(mutex_);
  return targets_;
}

void ConnectProxy::accept_loop() {
  for (;;) {
    const int fd = accept_until_stopped(listen_fd_, stopping_);
    if (fd < 0) return;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, fd] { tunnel(fd); });
  }
}

void ConnectProxy::tunnel(int client) {
  set_receive_timeout(client, 10);
  std::string head;
  char buffer[16384];
  while (head.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = read(client, buffer, sizeof buffer);
    if (n <= 0) {
      close(client);
      return;
    }
    head.append(buffer, static_cast<std::size_t>(n));
  }
  const RecordedRequest request = parse_head(head);
  {
    std::lock_guard lock(mutex_);
    // Stored before the method check and the connection attempt, so refused requests are listed
    // too.
    targets_.push_back(request.method + " " + request.target);
  }
  const auto colon = request.target.rfind(':');
  const int upstream = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(std::stoi(request.target.substr(colon + 1))));
  if (request.method != "CONNECT" || connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    const std::string refusal = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n";
    (void)!write(client, refusal.data(), refusal.size());
    close(upstream);
    close(client);
    return;
  }
  const std::string established = "HTTP/1.1 200 Connection established\r\n\r\n";
  (void)!write(client, established.data(), established.size());
  pollfd fds[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
  while (!stopping_) {
    if (poll(fds, 2, 50) <= 0) continue;
    bool closed = false;
    for (int i = 0; i < 2; ++i) {
      // poll reports POLLHUP and POLLERR unasked; reading then yields leftover data, 0 or an
      // error, so a hangup ends through the same path as a normal close.
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        // 1 - i is the opposite side: what the client (0) sends goes upstream (1), and the
        // reverse.
        if (n <= 0 || write(fds[1 - i].fd, buffer, static_cast<std::size_t>(n)) != n) closed = true;
      }
    }
    if (closed) break;
  }
  close(upstream);
  close(client);
}

}  // namespace frelka::test
