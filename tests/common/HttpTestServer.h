// A small HTTP/1.1 server on 127.0.0.1 for tests: answers GET requests from a table of routes
// (status and body per path, 404 otherwise), one connection at a time, "Connection: close",
// and counts the requests per path. Runs on its own thread until destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace testing_support {

class HttpTestServer {
 public:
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
        ::listen(m_iListen, 16) != 0) {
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
    ::close(m_iListen);
  }
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  int Port() const { return m_iPort; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_iPort) + path;
  }

  void Route(const std::string& path, int status, std::string body) {
    std::lock_guard<std::mutex> lock(m_kMutex);
    m_kRoutes[path] = {status, std::move(body)};
  }
  int Requests(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_kMutex);
    auto it = m_kCounts.find(path);
    return it == m_kCounts.end() ? 0 : it->second;
  }

 private:
  struct Answer {
    int status;
    std::string body;
  };

  void Serve() {
    while (!m_bStop) {
      pollfd p{m_iListen, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int c = ::accept(m_iListen, nullptr, nullptr);
      if (c < 0) continue;
      Handle(c);
      ::close(c);
    }
  }

  void Handle(int c) {
    std::string head;
    char buf[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) return;
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return;
      head.append(buf, static_cast<std::size_t>(n));
    }
    const std::size_t sp1 = head.find(' ');
    const std::size_t sp2 = head.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos) return;
    const std::string path = head.substr(sp1 + 1, sp2 - sp1 - 1);
    Answer a{404, "not found"};
    {
      std::lock_guard<std::mutex> lock(m_kMutex);
      ++m_kCounts[path];
      if (auto it = m_kRoutes.find(path); it != m_kRoutes.end()) a = it->second;
    }
    std::string out = "HTTP/1.1 " + std::to_string(a.status) + (a.status < 400 ? " OK" : " Error") +
                      "\r\nContent-Length: " + std::to_string(a.body.size()) +
                      "\r\nConnection: close\r\n\r\n" + a.body;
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
  std::map<std::string, Answer> m_kRoutes;
  std::map<std::string, int> m_kCounts;
  std::thread m_kThread;
};

}  // namespace testing_support
