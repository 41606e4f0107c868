// A small HTTP/1.1 server on 127.0.0.1 for tests. Every request (method, target, headers, body)
// is recorded; replies come from a table of routes, each a scripted reply or a sequence of them
// (status, headers, body, a delay before answering, a dropped connection, a redirect, a body cut
// short of its Content-Length, no Content-Length, a hold before answering or after part of the
// body until Release); unknown paths get 404. A thread per connection, "Connection: close"; runs
// until destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

class HttpTestServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    int delayMs = 0;          // wait before answering
    bool drop = false;        // close the connection without an answer
    std::string redirectTo;   // answer 302 with this Location
    std::size_t shortBy = 0;  // send that many body bytes fewer than announced, then close
    bool noLength = false;    // no Content-Length: the closed connection ends the body
    bool hold = false;        // answer only after Release() (or the server's end)
    long holdAfter = -1;      // send the headers and that many body bytes, then hold likewise
  };

  struct Received {
    std::string method;
    std::string target;  // path with query
    std::string path;    // without query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The value of the first header of that name (case-insensitive).
    std::optional<std::string> Header(const std::string& name) const {
      for (const auto& [n, v] : headers)
        if (Lower(n) == Lower(name)) return v;
      return std::nullopt;
    }
  };

  HttpTestServer() {
    m_iListen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_iListen < 0) throw std::runtime_error("socket");
    int one = 1;
    ::setsockopt(m_iListen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(m_iListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_iListen, 64) != 0) {
      ::close(m_iListen);
      throw std::runtime_error("bind/listen");
    }
    socklen_t len = sizeof addr;
    ::getsockname(m_iListen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_iPort = ntohs(addr.sin_port);
    m_kThread = std::thread([this] { Serve(); });
  }
  ~HttpTestServer() {
    m_bStop = true;
    m_kThread.join();
    std::vector<std::thread> connections;
    {
      std::lock_guard<std::mutex> lock(m_kMutex);
      connections.swap(m_kConnections);
    }
    for (std::thread& t : connections) t.join();
    ::close(m_iListen);
  }
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  // A port on 127.0.0.1 that was bound and closed again: nothing listens there.
  static int ClosedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
  }

  int Port() const { return m_iPort; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_iPort) + path;
  }

  void Route(const std::string& path, int status, std::string body) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    Route(path, std::move(r));
  }
  void Route(const std::string& path, Reply reply) { Sequence(path, {std::move(reply)}); }
  // The replies in turn; the last one repeats.
  void Sequence(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard<std::mutex> lock(m_kMutex);
    std::deque<std::shared_ptr<const Reply>> queue;
    for (Reply& r : replies) queue.push_back(std::make_shared<const Reply>(std::move(r)));
    m_kRoutes[path] = std::move(queue);
  }

  // Lets every held reply go on (also those held later: holds are passed from now on).
  void Release() { m_bReleased = true; }
  // Connections currently held.
  int Held() const { return m_iHeld; }

  // Requests whose target was exactly `path` (query included).
  int Requests(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_kMutex);
    auto it = m_kCounts.find(path);
    return it == m_kCounts.end() ? 0 : it->second;
  }
  // Every request so far, in the order they were read.
  std::vector<Received> Log() const {
    std::lock_guard<std::mutex> lock(m_kMutex);
    return m_kLog;
  }

 private:
  static std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
  static std::string Trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    std::size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
  }

  void Serve() {
    while (!m_bStop) {
      pollfd p{m_iListen, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int c = ::accept(m_iListen, nullptr, nullptr);
      if (c < 0) continue;
      std::lock_guard<std::mutex> lock(m_kMutex);
      m_kConnections.emplace_back([this, c] {
        Handle(c);
        ::close(c);
      });
    }
  }

  bool Read(int c, std::string& buf) {
    char chunk[4096];
    pollfd p{c, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) return false;
    const ssize_t n = ::recv(c, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buf.append(chunk, static_cast<std::size_t>(n));
    return true;
  }

  void Handle(int c) {
    std::string data;
    std::size_t end = std::string::npos;
    while ((end = data.find("\r\n\r\n")) == std::string::npos && data.size() < 65536) {
      if (!Read(c, data)) return;
    }
    if (end == std::string::npos) return;
    Received rec;
    const std::string head = data.substr(0, end);
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const std::size_t sp1 = requestLine.find(' ');
    const std::size_t sp2 = requestLine.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos) return;
    rec.method = requestLine.substr(0, sp1);
    rec.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    rec.path = rec.target.substr(0, rec.target.find('?'));
    std::size_t contentLength = 0;
    while (lineEnd != std::string::npos && lineEnd < head.size()) {
      const std::size_t next = head.find("\r\n", lineEnd + 2);
      const std::string line = head.substr(
          lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
      lineEnd = next;
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      rec.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
      if (Lower(rec.headers.back().first) == "content-length")
        contentLength = std::strtoul(rec.headers.back().second.c_str(), nullptr, 10);
    }
    rec.body = data.substr(end + 4);
    while (rec.body.size() < contentLength) {
      if (!Read(c, rec.body)) return;
    }
    rec.body.resize(contentLength);
    // Shared, not copied: a large body is sent from the route's own bytes.
    static const auto kNotFound = [] {
      Reply r;
      r.status = 404;
      r.body = "not found";
      return std::make_shared<const Reply>(std::move(r));
    }();
    std::shared_ptr<const Reply> reply = kNotFound;
    {
      std::lock_guard<std::mutex> lock(m_kMutex);
      ++m_kCounts[rec.target];
      auto it = m_kRoutes.find(rec.target);
      if (it == m_kRoutes.end()) it = m_kRoutes.find(rec.path);
      if (it != m_kRoutes.end() && !it->second.empty()) {
        reply = it->second.front();
        if (it->second.size() > 1) it->second.pop_front();
      }
      m_kLog.push_back(rec);
    }
    const Reply& a = *reply;
    for (int waited = 0; waited < a.delayMs && !m_bStop; waited += 5)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (a.hold) HoldHere();
    if (a.drop) return;
    int status = a.status;
    std::vector<std::pair<std::string, std::string>> headers = a.headers;
    if (!a.redirectTo.empty()) {
      status = 302;
      headers.emplace_back("Location", a.redirectTo);
    }
    std::string out =
        "HTTP/1.1 " + std::to_string(status) + (status < 400 ? " OK" : " Error") + "\r\n";
    if (!a.noLength) out += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
    out += "Connection: close\r\n";
    for (const auto& [n, v] : headers) out += n + ": " + v + "\r\n";
    out += "\r\n";
    const std::string_view body =
        std::string_view(a.body).substr(0, a.body.size() - std::min(a.shortBy, a.body.size()));
    if (a.holdAfter >= 0) {
      const std::size_t first = std::min(body.size(), static_cast<std::size_t>(a.holdAfter));
      if (!SendAll(c, out) || !SendAll(c, body.substr(0, first))) return;
      HoldHere();
      SendAll(c, body.substr(first));
      return;
    }
    // One piece when small (a client may read the answer in one go), else without a copy.
    if (body.size() <= 65536) {
      SendAll(c, out.append(body));
    } else if (SendAll(c, out)) {
      SendAll(c, body);
    }
  }

  static bool SendAll(int c, std::string_view out) {
    std::size_t sent = 0;
    while (sent < out.size()) {
      const ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  void HoldHere() {
    ++m_iHeld;
    while (!m_bReleased && !m_bStop) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    --m_iHeld;
  }

  int m_iListen = -1;
  int m_iPort = 0;
  std::atomic<bool> m_bStop{false};
  std::atomic<bool> m_bReleased{false};
  std::atomic<int> m_iHeld{0};
  mutable std::mutex m_kMutex;
  std::map<std::string, std::deque<std::shared_ptr<const Reply>>> m_kRoutes;
  std::map<std::string, int> m_kCounts;
  std::vector<Received> m_kLog;
  std::vector<std::thread> m_kConnections;
  std::thread m_kThread;
};

}  // namespace testing_support
