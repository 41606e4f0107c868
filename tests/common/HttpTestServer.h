// A small HTTP/1.1 server on 127.0.0.1 for tests. Every request (method, target, headers, body)
// is recorded; replies come from a table of routes, each a scripted reply or a sequence of them
// (status, headers, body, a delay before answering, a dropped connection, a redirect); unknown
// paths get 404. A thread per connection, "Connection: close"; runs until destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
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
    int delayMs = 0;         // wait before answering
    bool drop = false;       // close the connection without an answer
    std::string redirectTo;  // answer 302 with this Location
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
    m_kRoutes[path] = std::deque<Reply>(replies.begin(), replies.end());
  }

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
    Reply a;
    a.status = 404;
    a.body = "not found";
    {
      std::lock_guard<std::mutex> lock(m_kMutex);
      ++m_kCounts[rec.target];
      auto it = m_kRoutes.find(rec.target);
      if (it == m_kRoutes.end()) it = m_kRoutes.find(rec.path);
      if (it != m_kRoutes.end() && !it->second.empty()) {
        a = it->second.front();
        if (it->second.size() > 1) it->second.pop_front();
      }
      m_kLog.push_back(rec);
    }
    for (int waited = 0; waited < a.delayMs && !m_bStop; waited += 5)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (a.drop) return;
    if (!a.redirectTo.empty()) {
      a.status = 302;
      a.headers.emplace_back("Location", a.redirectTo);
    }
    std::string out = "HTTP/1.1 " + std::to_string(a.status) + (a.status < 400 ? " OK" : " Error") +
                      "\r\nContent-Length: " + std::to_string(a.body.size()) +
                      "\r\nConnection: close\r\n";
    for (const auto& [n, v] : a.headers) out += n + ": " + v + "\r\n";
    out += "\r\n" + a.body;
    std::size_t sent = 0;
    while (sent < out.size()) {
      const ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  int m_iListen = -1;
  int m_iPort = 0;
  std::atomic<bool> m_bStop{false};
  mutable std::mutex m_kMutex;
  std::map<std::string, std::deque<Reply>> m_kRoutes;
  std::map<std::string, int> m_kCounts;
  std::vector<Received> m_kLog;
  std::vector<std::thread> m_kConnections;
  std::thread m_kThread;
};

}  // namespace testing_support
