/*
 * Runs one TCP connection as routines that move on a frame at a time. StartConnect puts a new
 * Handle into m_socket; Read and Send keep their own shared copy of it, so the handle outlives a
 * wait, and compare it with m_socket afterwards to learn whether the connection is still theirs. A
 * transfer that fails while it is still theirs goes through Close(true), where the error handler
 * runs before the socket is shut.
 */
#include "network/net/CSSocket.h"

#include <span>
#include <utility>

#include "app/log/AppLog.h"
#include "platform_api/scene/Component.h"
#include "platform_api/scene/World.h"

namespace net {

CSSocket::CSSocket(const platform::Component& kOwner) : m_rOwner(kOwner) {}

CSSocket::~CSSocket() {
  if (m_socket) m_socket->client->Close();
}

float CSSocket::FrameTime() const { return m_rOwner.GetWorld().GetTime().DeltaTime(); }

bool CSSocket::Connected() const { return m_socket && m_socket->bConnected; }

std::uint64_t CSSocket::SocketId() const { return m_socket ? m_socket->uId : 0; }

std::string CSSocket::GetSocketIP() const {
  if (!Connected()) return kNoConnection;
  return platform::TcpFamilyName(m_socket->client->Family());
}

bool CSSocket::Poll(bool readOrWrite) { return Connected() && m_socket->client->Poll(readOrWrite); }

platform::Routine CSSocket::StartConnect(std::string host, int port) {
  // The old socket goes first, without the error handler, so an early co_return below leaves
  // Connected() false.
  Close(false);
  const std::shared_ptr<platform::TcpBackend> backend =
      platform::Tcp::Of(m_rOwner.GetWorld()).Backend();
  std::vector<platform::TcpAddress> addresses;
  std::string error;
  if (!backend->Resolve(host, addresses, error)) {
    app::applog::Error("Dns resolve failed: " + host + ": " + error);
    co_return;
  }
  platform::TcpFamily family = platform::TcpFamily::InterNetwork;
  if (backend->SupportsIPv6()) {
    if (addresses.empty() || addresses.front().eFamily == platform::TcpFamily::Other) co_return;
    family = addresses.front().eFamily;
  }
  auto socket = std::make_shared<Handle>();
  socket->client = std::make_unique<platform::TcpClient>(backend, family);
  socket->uId = m_uNextId++;
  if (!socket->client->Create(error)) {
    app::applog::Error("m_socket.BeginConnect Exception:" + error);
    co_return;
  }
  // Stored before the connect begins, so that Close or another StartConnect can take it away and
  // thereby end the loop below.
  m_socket = socket;
  if (!socket->client->BeginConnect(addresses, port, error)) {
    app::applog::Error("m_socket.BeginConnect Exception:" + error);
    co_return;
  }
  float fElapsed = 0.0f;
  while (m_socket == socket) {
    if (socket->client->UpdateConnect()) {
      socket->bConnected = socket->client->IsConnected();
      co_return;
    }
    // With frames of 0.5 s the sum reaches 5.0 after ten waits, and the eleventh UpdateConnect is
    // the last.
    if (fElapsed >= ConnectTimeLimit) co_return;  // still pending: the caller judges it failed
    fElapsed += FrameTime();
    co_await platform::NextFrame{};
  }
}

platform::Routine CSSocket::Read(std::vector<std::uint8_t>& bytes, int len) {
  const std::shared_ptr<Handle> socket = m_socket;
  if (len < 0) len = 0;
  if (bytes.size() < static_cast<std::size_t>(len)) bytes.resize(static_cast<std::size_t>(len));
  int received = 0;
  float fElapsed = 0.0f;
  while (received < len) {
    if (m_socket != socket) co_return;  // replaced or dropped meanwhile: not ours to close
    if (!socket || !socket->bConnected) break;
    if (!Poll(true)) {
      fElapsed += FrameTime();
      co_await platform::NextFrame{};
      continue;
    }
    std::string error;
    // Asks just for the missing part: with len 10 and 4 bytes received, up to 6 go in from offset
    // 4.
    const long n = socket->client->Receive(
        std::span<std::uint8_t>(bytes.data() + received, static_cast<std::size_t>(len - received)),
        error);
    if (n == platform::kTcpError) {
      app::applog::Error(error);
      Close(true);
      co_return;
    }
    if (n > 0) received += static_cast<int>(n);
    if (received >= len) break;
    if (n == 0) {  // the peer closed its side: nothing more will come
      Close(true);
      co_return;
    }
    if (fElapsed > PollWaitTime) break;
    fElapsed += FrameTime();
    co_await platform::NextFrame{};
  }
  // A read of len > 0 begun without a socket also gets here: both pointers are null and equal, so
  // the error handler runs then too.
  if (received < len && m_socket == socket) Close(true);
}

// Takes bytes by value so the routine owns them across frames; pSent is written at the end and
// must live that long.
platform::Routine CSSocket::Send(std::vector<std::uint8_t> bytes, bool* pSent) {
  const std::shared_ptr<Handle> socket = m_socket;
  if (pSent != nullptr) *pSent = false;
  const std::size_t len = bytes.size();
  std::size_t sent = 0;
  float fElapsed = 0.0f;
  while (sent < len) {
    if (m_socket != socket) co_return;
    if (!socket || !socket->bConnected) break;
    if (!Poll(false)) {
      fElapsed += FrameTime();
      co_await platform::NextFrame{};
      continue;
    }
    std::string error;
    const long n =
        socket->client->Send(std::span<const std::uint8_t>(bytes.data() + sent, len - sent), error);
    if (n == platform::kTcpError) {
      Close(true);
      co_return;
    }
    if (n > 0) sent += static_cast<std::size_t>(n);
    if (sent >= len) break;
    if (fElapsed > PollWaitTime) break;
    fElapsed += FrameTime();
    co_await platform::NextFrame{};
  }
  if (sent < len) {
    if (m_socket == socket) Close(true);
    co_return;
  }
  // Empty input skips the loop and counts as sent, even with no socket.
  if (pSent != nullptr) *pSent = true;
}

// The handler runs while m_socket is still set. If it closes or reconnects by itself, the inner
// Close has already cleared bConnected, so Shutdown is not repeated here, only client->Close().
void CSSocket::Close(bool bError) {
  const std::shared_ptr<Handle> socket = m_socket;
  if (bError && socketErrorClose) {
    const SocketErrorClose handler = socketErrorClose;  // it may replace itself
    handler();
  }
  if (socket) {
    if (socket->bConnected) {
      socket->bConnected = false;
      std::string error;
      if (!socket->client->Shutdown(error)) {
        app::applog::Error("m_socket.Shutdown Exception:" + error);
      }
    }
    socket->client->Close();
  }
  if (m_socket == socket) m_socket.reset();
}

}  // namespace net
