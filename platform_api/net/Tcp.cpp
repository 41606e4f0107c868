/*
 * Connects and runs TCP client sockets without waiting on the network, except for name resolution,
 * which blocks. A TcpClient owns at most one descriptor and reaches the system only through its
 * TcpBackend. Create must come before BeginConnect, and UpdateConnect is then called repeatedly
 * until it returns true; an address that fails hands over to the next one inside that call. Poll,
 * Receive, Send and Shutdown pass straight to the backend once a descriptor is open. The Tcp
 * service merely holds the backend that new clients can be given.
 */
#include "platform_api/net/Tcp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform_api/scene/World.h"

namespace platform {
namespace {

// Copies the text at once, because a later strerror call may overwrite its buffer.
std::string ErrnoText(int err) { return std::strerror(err); }

// Other also maps to AF_INET, so callers must rule it out first, as ToString and Open do.
int AddressFamilyOf(TcpFamily e) { return e == TcpFamily::InterNetworkV6 ? AF_INET6 : AF_INET; }

}  // namespace

const char* TcpFamilyName(TcpFamily eFamily) {
  switch (eFamily) {
    case TcpFamily::InterNetwork:
      return "InterNetwork";
    case TcpFamily::InterNetworkV6:
      return "InterNetworkV6";
    case TcpFamily::Other:
      break;
  }
  return "Unknown";
}

// The family keeps its IPv4 default and the remaining twelve bytes stay zero.
TcpAddress TcpAddress::V4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
  TcpAddress addr;
  addr.bytes[0] = a;
  addr.bytes[1] = b;
  addr.bytes[2] = c;
  addr.bytes[3] = d;
  return addr;
}

TcpAddress TcpAddress::V6Loopback() {
  TcpAddress addr;
  addr.eFamily = TcpFamily::InterNetworkV6;
  // The IPv6 loopback ::1 is fifteen zero bytes followed by a one.
  addr.bytes[15] = 1;
  return addr;
}

std::string TcpAddress::ToString() const {
  char text[INET6_ADDRSTRLEN] = {};
  if (eFamily == TcpFamily::Other) return "?";
  inet_ntop(AddressFamilyOf(eFamily), bytes.data(), text, sizeof text);
  return text;
}

// ---------------------------------------------------------------- the operating system

bool PosixTcpBackend::Resolve(const std::string& strHost, std::vector<TcpAddress>& kOut,
                              std::string& strError) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type the resolver may list the same address once for each type it supports.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  const int rc = ::getaddrinfo(strHost.c_str(), nullptr, &hints, &list);
  if (rc != 0) {
    // EAI_SYSTEM means the real cause is in errno; the other codes have texts of their own.
    strError = rc == EAI_SYSTEM ? ErrnoText(errno) : ::gai_strerror(rc);
    return false;
  }
  // Results are appended, so entries the caller already had in kOut stay in front.
  for (addrinfo* p = list; p != nullptr; p = p->ai_next) {
    TcpAddress a;
    if (p->ai_family == AF_INET) {
      const auto* in = reinterpret_cast<const sockaddr_in*>(p->ai_addr);
      std::memcpy(a.bytes.data(), &in->sin_addr, 4);
    } else if (p->ai_family == AF_INET6) {
      a.eFamily = TcpFamily::InterNetworkV6;
      const auto* in6 = reinterpret_cast<const sockaddr_in6*>(p->ai_addr);
      std::memcpy(a.bytes.data(), &in6->sin6_addr, 16);
    } else {
      // The entry keeps its place in the list with zero bytes; Open and Connect both refuse this
      // family.
      a.eFamily = TcpFamily::Other;
    }
    kOut.push_back(a);
  }
  ::freeaddrinfo(list);
  return true;
}

bool PosixTcpBackend::SupportsIPv6() {
  // Only shows that the system can create an IPv6 socket, not that an IPv6 route exists.
  const int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

int PosixTcpBackend::Open(TcpFamily eFamily, std::string& strError) {
  if (eFamily == TcpFamily::Other) {
    strError = "unsupported address family";
    return -1;
  }
  // Setting both flags in the call leaves no moment in which another thread could fork and exec
  // with the descriptor still inheritable. Non-blocking mode is what lets connect, recv and send
  // return at once.
  const int fd = ::socket(AddressFamilyOf(eFamily), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    strError = ErrnoText(errno);
    return -1;
  }
  const int one = 1;
  const linger off{0, 0};
  if (::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) != 0 ||
      ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one) != 0 ||
      ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &off, sizeof off) != 0) {
    // errno is read before close, which may change it.
    strError = ErrnoText(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

TcpConnectState PosixTcpBackend::Connect(int iSocket, const TcpAddress& kAddress, int iPort,
                                         std::string& strError) {
  // Large enough and suitably aligned for either family; len tells the kernel which layout was
  // filled in. Zeroing leaves the IPv6 flow and scope fields at 0.
  sockaddr_storage ss{};
  socklen_t len = 0;
  if (kAddress.eFamily == TcpFamily::InterNetworkV6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&ss);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(static_cast<std::uint16_t>(iPort));
    std::memcpy(&in6->sin6_addr, kAddress.bytes.data(), 16);
    len = sizeof *in6;
  } else if (kAddress.eFamily == TcpFamily::InterNetwork) {
    auto* in = reinterpret_cast<sockaddr_in*>(&ss);
    in->sin_family = AF_INET;
    in->sin_port = htons(static_cast<std::uint16_t>(iPort));
    std::memcpy(&in->sin_addr, kAddress.bytes.data(), 4);
    len = sizeof *in;
  } else {
    strError = "unsupported address family";
    return TcpConnectState::Failed;
  }
  if (::connect(iSocket, reinterpret_cast<const sockaddr*>(&ss), len) == 0) {
    return TcpConnectState::Connected;
  }
  // An interrupted connect carries on in the background just like one in progress, so both are
  // followed up by CheckConnect rather than by a second connect.
  if (errno == EINPROGRESS || errno == EINTR) return TcpConnectState::Pending;
  strError = ErrnoText(errno);
  return TcpConnectState::Failed;
}

TcpConnectState PosixTcpBackend::CheckConnect(int iSocket, std::string& strError) {
  // A socket becomes writable when its connect ends, whether it succeeded or failed, so readiness
  // alone does not mean connected; SO_ERROR below tells the two apart.
  pollfd p{iSocket, POLLOUT, 0};
  const int rc = ::poll(&p, 1, 0);
  if (rc == 0) return TcpConnectState::Pending;
  if (rc < 0) {
    if (errno == EINTR) return TcpConnectState::Pending;
    strError = ErrnoText(errno);
    return TcpConnectState::Failed;
  }
  int err = 0;
  socklen_t len = sizeof err;
  // Reading SO_ERROR also clears it, so the reason is available only once. If the query itself
  // fails, its errno takes the place of the connect error.
  if (::getsockopt(iSocket, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
  if (err != 0) {
    strError = ErrnoText(err);
    return TcpConnectState::Failed;
  }
  return TcpConnectState::Connected;
}

bool PosixTcpBackend::Poll(int iSocket, bool bRead) {
  pollfd p{iSocket, static_cast<short>(bRead ? POLLIN : POLLOUT), 0};
  // A timeout and a failed poll both count as not ready.
  if (::poll(&p, 1, 0) <= 0) return false;
  // An error or hang-up is "ready": the transfer then collects it.
  return (p.revents & (bRead ? POLLIN : POLLOUT)) != 0 ||
         (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
}

long PosixTcpBackend::Receive(int iSocket, std::span<std::uint8_t> kInto, std::string& strError) {
  const ssize_t n = ::recv(iSocket, kInto.data(), kInto.size(), 0);
  if (n >= 0) return static_cast<long>(n);
  // An interrupted call moved no bytes, so it is reported like an empty socket and the caller
  // simply tries again later.
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return kTcpWouldBlock;
  strError = ErrnoText(errno);
  return kTcpError;
}

long PosixTcpBackend::Send(int iSocket, std::span<const std::uint8_t> kBytes,
                           std::string& strError) {
  // MSG_NOSIGNAL: a peer that has gone gives an error here, never SIGPIPE.
  const ssize_t n = ::send(iSocket, kBytes.data(), kBytes.size(), MSG_NOSIGNAL);
  // May be less than was offered when the send buffer fills up; the caller must keep the rest and
  // send it later.
  if (n >= 0) return static_cast<long>(n);
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return kTcpWouldBlock;
  strError = ErrnoText(errno);
  return kTcpError;
}

bool PosixTcpBackend::Shutdown(int iSocket, std::string& strError) {
  if (::shutdown(iSocket, SHUT_RDWR) == 0) return true;
  strError = ErrnoText(errno);
  return false;
}

void PosixTcpBackend::Close(int iSocket) { ::close(iSocket); }

// ---------------------------------------------------------------- one client socket

TcpClient::TcpClient(std::shared_ptr<TcpBackend> kBackend, TcpFamily eFamily)
    : m_kBackend(std::move(kBackend)), m_eFamily(eFamily) {}

TcpClient::~TcpClient() { Close(); }

bool TcpClient::Create(std::string& strError) {
  // Releases any earlier socket first, so calling Create again neither leaks a descriptor nor
  // leaves an old attempt pending.
  Close();
  m_iSocket = m_kBackend->Open(m_eFamily, strError);
  m_bFresh = m_iSocket >= 0;
  return m_iSocket >= 0;
}

bool TcpClient::BeginConnect(const std::vector<TcpAddress>& kAddresses, int iPort,
                             std::string& strError) {
  m_kAddresses.clear();
  for (const TcpAddress& a : kAddresses) {
    if (a.eFamily == m_eFamily) m_kAddresses.push_back(a);
  }
  m_iPort = iPort;
  m_uNext = 0;
  // Set before the checks, so that each early return leaves the client finished and not connected.
  m_eState = TcpConnectState::Failed;
  if (m_iSocket < 0) {
    strError = "the socket is not open";
    return false;
  }
  if (m_kAddresses.empty()) {
    strError = "no address of the socket's family";
    return false;
  }
  if (iPort <= 0 || iPort > 65535) {
    strError = "port " + std::to_string(iPort) + " is out of range";
    return false;
  }
  m_eState = TcpConnectState::Pending;
  // The result is ignored on purpose: true from BeginConnect means that trying began. If every
  // address fails at once, the state is already Failed and the caller sees it through
  // ConnectFinished and IsConnected.
  TryFrom(0);
  return true;
}

// Starts the first address from uIndex that does not fail at once; Failed when none is left.
bool TcpClient::TryFrom(std::size_t uIndex) {
  // m_uNext stays on the address being tried. With three addresses, if 0 fails at once and 1 is
  // pending, it stops at 1; should 1 fail later, UpdateConnect resumes from 2.
  for (m_uNext = uIndex; m_uNext < m_kAddresses.size(); ++m_uNext) {
    std::string error;
    // A socket whose connect has failed cannot be relied on for another, so only the one from
    // Create is used directly; each later attempt gets a replacement.
    if (!m_bFresh) {
      if (m_iSocket >= 0) m_kBackend->Close(m_iSocket);
      m_iSocket = m_kBackend->Open(m_eFamily, error);
      // Running out of sockets ends the whole attempt. m_iSocket is then negative, so the old
      // descriptor is not closed a second time.
      if (m_iSocket < 0) break;
    }
    m_bFresh = false;
    m_eState = m_kBackend->Connect(m_iSocket, m_kAddresses[m_uNext], m_iPort, error);
    if (m_eState != TcpConnectState::Failed) return true;
  }
  m_eState = TcpConnectState::Failed;
  return false;
}

bool TcpClient::UpdateConnect() {
  // Also true when no connect was ever begun, so success has to be read from IsConnected.
  if (m_eState != TcpConnectState::Pending) return true;
  std::string error;
  const TcpConnectState s = m_kBackend->CheckConnect(m_iSocket, error);
  if (s == TcpConnectState::Failed) {
    // If a further address is now pending, the state is Pending again and the result below is
    // false.
    TryFrom(m_uNext + 1);
  } else {
    m_eState = s;
  }
  return m_eState != TcpConnectState::Pending;
}

bool TcpClient::Poll(bool bRead) { return m_iSocket >= 0 && m_kBackend->Poll(m_iSocket, bRead); }

long TcpClient::Receive(std::span<std::uint8_t> kInto, std::string& strError) {
  if (m_iSocket < 0) {
    strError = "the socket is closed";
    return kTcpError;
  }
  return m_kBackend->Receive(m_iSocket, kInto, strError);
}

long TcpClient::Send(std::span<const std::uint8_t> kBytes, std::string& strError) {
  if (m_iSocket < 0) {
    strError = "the socket is closed";
    return kTcpError;
  }
  return m_kBackend->Send(m_iSocket, kBytes, strError);
}

bool TcpClient::Shutdown(std::string& strError) {
  if (m_iSocket < 0) {
    strError = "the socket is closed";
    return false;
  }
  return m_kBackend->Shutdown(m_iSocket, strError);
}

void TcpClient::Close() {
  if (m_iSocket >= 0) m_kBackend->Close(m_iSocket);
  // Makes a repeated Close harmless; the system may soon reuse the number for an unrelated
  // descriptor.
  m_iSocket = -1;
  m_bFresh = false;
  m_eState = TcpConnectState::Failed;
}

// ---------------------------------------------------------------- the service

Tcp::Tcp(World&) : m_kBackend(std::make_shared<PosixTcpBackend>()) {}

Tcp& Tcp::Of(World& world) { return world.Service<Tcp>(); }

void Tcp::SetBackend(std::shared_ptr<TcpBackend> kBackend) {
  // Existing clients share ownership of the backend they were built with, so they go on using it
  // and close their sockets through it.
  m_kBackend = kBackend ? std::move(kBackend) : std::make_shared<PosixTcpBackend>();
}

}  // namespace platform
