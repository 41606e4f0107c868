// A game server for tests on 127.0.0.1 or [::1], port 0, driven from the test's own thread: it
// accepts the client, records the frames it receives (length, header, gunzipped body), writes
// scripted bytes (several frames per write), closes. Received gzip bodies are read with the gzip
// tool. A bound socket that does not listen yet
// refuses connections until Listen().
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/ToolData.h"

namespace net::test {

using Buf = std::vector<std::uint8_t>;

struct ReceivedFrame {
  std::int32_t length = 0;
  std::uint32_t header = 0;
  Buf body;
  std::string text;  // the body gunzipped when bit 31 is set, else as it is
};

// Polls `done` every millisecond for up to `ms`; answers its last value.
inline bool WaitFor(const std::function<bool()>& done, int ms = 2000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline Buf FrameBytes(std::uint32_t header, const Buf& body) {
  Buf f(8);
  const std::uint32_t len = static_cast<std::uint32_t>(body.size());
  for (int i = 0; i < 4; ++i) {
    f[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(len >> (24 - 8 * i));
    f[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(header >> (24 - 8 * i));
  }
  f.insert(f.end(), body.begin(), body.end());
  return f;
}

class FakeGameServer {
 public:
  explicit FakeGameServer(bool bV6 = false, bool bListen = true) : m_bV6(bV6) {
    m_iListen = ::socket(bV6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_iListen < 0) throw std::runtime_error("socket");
    int one = 1;
    ::setsockopt(m_iListen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_storage ss{};
    socklen_t len = 0;
    if (bV6) {
      auto* a = reinterpret_cast<sockaddr_in6*>(&ss);
      a->sin6_family = AF_INET6;
      a->sin6_addr = in6addr_loopback;
      len = sizeof *a;
    } else {
      auto* a = reinterpret_cast<sockaddr_in*>(&ss);
      a->sin_family = AF_INET;
      a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      len = sizeof *a;
    }
    if (::bind(m_iListen, reinterpret_cast<sockaddr*>(&ss), len) != 0) {
      ::close(m_iListen);
      throw std::runtime_error("bind");
    }
    ::getsockname(m_iListen, reinterpret_cast<sockaddr*>(&ss), &len);
    m_iPort = ntohs(bV6 ? reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port
                        : reinterpret_cast<sockaddr_in*>(&ss)->sin_port);
    if (bListen) Listen();
  }
  ~FakeGameServer() {
    CloseClient();
    if (m_iListen >= 0) ::close(m_iListen);
  }
  FakeGameServer(const FakeGameServer&) = delete;
  FakeGameServer& operator=(const FakeGameServer&) = delete;

  // [::1] can be bound here.
  static bool HasV6Loopback() {
    const int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_addr = in6addr_loopback;
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
  }

  int Port() const { return m_iPort; }
  std::string Host() const { return m_bV6 ? "::1" : "127.0.0.1"; }
  void Listen() { ::listen(m_iListen, 8); }

  // Takes the next connection, waiting up to `ms`; the previous client is closed.
  bool Accept(int ms = 2000) {
    pollfd p{m_iListen, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    const int c = ::accept4(m_iListen, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return false;
    CloseClient();
    m_iClient = c;
    ++m_iAccepted;
    return true;
  }
  // A connection waits in the listen queue.
  bool Pending(int ms = 0) {
    pollfd p{m_iListen, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
  }
  int Accepted() const { return m_iAccepted; }
  bool HasClient() const { return m_iClient >= 0; }

  void Send(const Buf& bytes) {
    std::size_t off = 0;
    while (off < bytes.size()) {
      const ssize_t n = ::send(m_iClient, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
      if (n <= 0) throw std::runtime_error("server send failed");
      off += static_cast<std::size_t>(n);
    }
  }
  void SendFrame(std::uint32_t header, const Buf& body) { Send(FrameBytes(header, body)); }

  // The frames received so far, after waiting up to `ms` for at least `count` in all.
  const std::vector<ReceivedFrame>& Frames(std::size_t count = 0, int ms = 1000) {
    WaitFor(
        [&] {
          Pump();
          return m_kFrames.size() >= count;
        },
        count == 0 ? 0 : ms);
    return m_kFrames;
  }
  // Every byte received so far, after waiting up to `ms` for at least `count`.
  std::string Received(std::size_t count, int ms = 1000) {
    WaitFor(
        [&] {
          Pump();
          return m_kRaw.size() >= count;
        },
        ms);
    return m_kRaw;
  }
  // The client closed its end (end of stream seen), waiting up to `ms`.
  bool PeerClosed(int ms = 1000) {
    return WaitFor(
        [&] {
          Pump();
          return m_bPeerClosed;
        },
        ms);
  }
  void CloseClient() {
    if (m_iClient >= 0) ::close(m_iClient);
    m_iClient = -1;
    m_kPending.clear();
    m_bPeerClosed = false;
  }

 private:
  void Pump() {
    if (m_iClient < 0) return;
    std::uint8_t buf[65536];
    while (true) {
      pollfd p{m_iClient, POLLIN, 0};
      if (::poll(&p, 1, 0) <= 0) break;
      const ssize_t n = ::recv(m_iClient, buf, sizeof buf, 0);
      if (n <= 0) {
        m_bPeerClosed = true;
        break;
      }
      m_kPending.insert(m_kPending.end(), buf, buf + n);
      m_kRaw.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
    }
    while (m_kPending.size() >= 8) {
      ReceivedFrame f;
      const std::uint8_t* d = m_kPending.data();
      f.length =
          static_cast<std::int32_t>((std::uint32_t{d[0]} << 24) | (std::uint32_t{d[1]} << 16) |
                                    (std::uint32_t{d[2]} << 8) | d[3]);
      f.header = (std::uint32_t{d[4]} << 24) | (std::uint32_t{d[5]} << 16) |
                 (std::uint32_t{d[6]} << 8) | d[7];
      if (f.length < 0 || m_kPending.size() < 8 + static_cast<std::size_t>(f.length)) break;
      f.body.assign(m_kPending.begin() + 8, m_kPending.begin() + 8 + f.length);
      m_kPending.erase(m_kPending.begin(), m_kPending.begin() + 8 + f.length);
      // Bodies are read by the real gzip tool, apart from the client's own decoder.
      const Buf plain = (f.header & 0x80000000u) != 0 && !f.body.empty()
                            ? testing_support::FilterThroughTool("gzip -d -c", f.body)
                            : f.body;
      f.text.assign(plain.begin(), plain.end());
      m_kFrames.push_back(std::move(f));
    }
  }

  bool m_bV6;
  int m_iListen = -1;
  int m_iClient = -1;
  int m_iPort = 0;
  int m_iAccepted = 0;
  bool m_bPeerClosed = false;
  Buf m_kPending;
  std::string m_kRaw;
  std::vector<ReceivedFrame> m_kFrames;
};

}  // namespace net::test
