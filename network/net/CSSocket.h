// The client end of the game-server TCP connection. It resolves the server's name and connects
// within 5 s of summed frame time, and moves whole byte ranges in and out from the main thread:
// reads and sends are routines stepped once per frame that poll the socket without waiting and
// carry on in the next frame when it is not ready. A transfer that fails, meets the end of the
// stream, or is still short after more than 30 s closes the socket with the error flag, which
// calls the error handler first.
//
// Close holds on to the socket it closes: when the handler replaces the socket (a reconnect
// started inside it), the new one survives. A transfer whose socket is replaced or dropped while
// it waits ends without touching the new one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform_api/net/Tcp.h"
#include "platform_api/routine/Routine.h"

namespace platform {
class Component;
}

namespace net {

class CSSocket {
 public:
  // Called, without arguments, when the socket is closed because of an error.
  struct SocketErrorClose : std::function<void()> {
    using std::function<void()>::function;
  };

  static constexpr float PollWaitTime = 30.0f;
  static constexpr float ConnectTimeLimit = 5.0f;
  static constexpr const char* kNoConnection = "<NO connection>";

  // The owner's World gives the frame time and the TCP service.
  explicit CSSocket(const platform::Component& kOwner);
  ~CSSocket();
  CSSocket(const CSSocket&) = delete;
  CSSocket& operator=(const CSSocket&) = delete;

  // Connect attempt: ends once the connect has completed or 5 s of frame time have passed; the
  // outcome is Connected() afterwards.
  platform::Routine StartConnect(std::string host, int port);
  bool Connected() const;
  // Fills the first `len` bytes of `bytes` (which must outlive the routine).
  platform::Routine Read(std::vector<std::uint8_t>& bytes, int len);
  // Writes all of `bytes`; `*pSent`, when given, tells whether every byte went out.
  platform::Routine Send(std::vector<std::uint8_t> bytes, bool* pSent = nullptr);
  // Connected and ready without waiting: to read (true) or to write (false).
  bool Poll(bool readOrWrite);
  void Close(bool bError);
  // "<NO connection>", "InterNetwork" or "InterNetworkV6": the family, not an address.
  std::string GetSocketIP() const;
  // Identity of the socket held now; 0 without one. Each connect attempt makes a new one.
  std::uint64_t SocketId() const;

  SocketErrorClose socketErrorClose;

 private:
  struct Handle {
    std::unique_ptr<platform::TcpClient> client;
    bool bConnected = false;
    std::uint64_t uId = 0;
  };

  float FrameTime() const;

  const platform::Component& m_rOwner;
  std::shared_ptr<Handle> m_socket;
  std::uint64_t m_uNextId = 1;
};

}  // namespace net
