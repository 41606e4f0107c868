// TCP client sockets polled from the main thread, with no thread of their own: name resolution,
// the IPv6 support test, a non-blocking connect tried over a list of addresses in order (a fresh
// socket for each, completion checked by a zero-wait poll), zero-wait readiness polls, receive,
// send (never raising SIGPIPE), shutdown and close. Every socket gets TCP_NODELAY, SO_KEEPALIVE
// and SO_LINGER {0, 0} (a close returns at once; unsent data still goes out).
//
// The system calls sit behind TcpBackend, which tests replace (Tcp::Of(world).SetBackend) to
// script what the network does: a connect that never completes, a name without addresses.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class World;

enum class TcpFamily { InterNetwork, InterNetworkV6, Other };

// "InterNetwork", "InterNetworkV6", "Unknown".
const char* TcpFamilyName(TcpFamily eFamily);

struct TcpAddress {
  TcpFamily eFamily = TcpFamily::InterNetwork;
  std::array<std::uint8_t, 16> bytes{};  // network order; IPv4 uses the first 4

  static TcpAddress V4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);
  static TcpAddress V6Loopback();
  std::string ToString() const;
};

enum class TcpConnectState { Connected, Pending, Failed };

// Results of Receive/Send beyond a byte count.
inline constexpr long kTcpWouldBlock = -2;
inline constexpr long kTcpError = -1;

class TcpBackend {
 public:
  virtual ~TcpBackend() = default;
  // The host's addresses in the resolver's order; false with a reason when it cannot be
  // resolved. Synchronous.
  virtual bool Resolve(const std::string& strHost, std::vector<TcpAddress>& kOut,
                       std::string& strError) = 0;
  virtual bool SupportsIPv6() = 0;
  // A new non-blocking stream socket with the three options set; -1 with a reason.
  virtual int Open(TcpFamily eFamily, std::string& strError) = 0;
  // Begins connecting; Connected or Pending, or Failed with a reason.
  virtual TcpConnectState Connect(int iSocket, const TcpAddress& kAddress, int iPort,
                                  std::string& strError) = 0;
  // Zero-wait check of a pending connect.
  virtual TcpConnectState CheckConnect(int iSocket, std::string& strError) = 0;
  // Zero-wait readiness: reading (data, end of stream or an error to collect) or writing.
  virtual bool Poll(int iSocket, bool bRead) = 0;
  // Bytes moved, 0 at the end of the stream (receive), kTcpWouldBlock, or kTcpError with a
  // reason.
  virtual long Receive(int iSocket, std::span<std::uint8_t> kInto, std::string& strError) = 0;
  virtual long Send(int iSocket, std::span<const std::uint8_t> kBytes, std::string& strError) = 0;
  // Both directions; false with a reason.
  virtual bool Shutdown(int iSocket, std::string& strError) = 0;
  virtual void Close(int iSocket) = 0;
};

// The operating system's sockets.
class PosixTcpBackend final : public TcpBackend {
 public:
  bool Resolve(const std::string& strHost, std::vector<TcpAddress>& kOut,
               std::string& strError) override;
  bool SupportsIPv6() override;
  int Open(TcpFamily eFamily, std::string& strError) override;
  TcpConnectState Connect(int iSocket, const TcpAddress& kAddress, int iPort,
                          std::string& strError) override;
  TcpConnectState CheckConnect(int iSocket, std::string& strError) override;
  bool Poll(int iSocket, bool bRead) override;
  long Receive(int iSocket, std::span<std::uint8_t> kInto, std::string& strError) override;
  long Send(int iSocket, std::span<const std::uint8_t> kBytes, std::string& strError) override;
  bool Shutdown(int iSocket, std::string& strError) override;
  void Close(int iSocket) override;
};

// One client socket of a family. The socket is made by Create; BeginConnect tries the addresses
// of that family in order, each on a fresh socket after the first; UpdateConnect moves the
// attempt on without waiting. Closed when destroyed.
class TcpClient {
 public:
  TcpClient(std::shared_ptr<TcpBackend> kBackend, TcpFamily eFamily);
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  // Makes the first socket; false with a reason.
  bool Create(std::string& strError);
  // Starts connecting to the addresses of this family at the port; false with a reason when no
  // attempt could begin.
  bool BeginConnect(const std::vector<TcpAddress>& kAddresses, int iPort, std::string& strError);
  // Checks the attempt without waiting; true once it has ended (connected or every address
  // failed).
  bool UpdateConnect();
  bool ConnectFinished() const { return m_eState != TcpConnectState::Pending; }
  bool IsConnected() const { return m_eState == TcpConnectState::Connected; }
  TcpFamily Family() const { return m_eFamily; }

  bool Poll(bool bRead);
  long Receive(std::span<std::uint8_t> kInto, std::string& strError);
  long Send(std::span<const std::uint8_t> kBytes, std::string& strError);
  bool Shutdown(std::string& strError);
  void Close();

 private:
  bool TryFrom(std::size_t uIndex);

  std::shared_ptr<TcpBackend> m_kBackend;
  TcpFamily m_eFamily;
  int m_iSocket = -1;
  bool m_bFresh = false;  // the socket has not been used for a connect yet
  std::vector<TcpAddress> m_kAddresses;
  std::size_t m_uNext = 0;
  int m_iPort = 0;
  TcpConnectState m_eState = TcpConnectState::Failed;
};

// The World's TCP service.
class Tcp {
 public:
  explicit Tcp(World& world);
  static Tcp& Of(World& world);

  // Null restores the operating system's sockets.
  void SetBackend(std::shared_ptr<TcpBackend> kBackend);
  const std::shared_ptr<TcpBackend>& Backend() const { return m_kBackend; }

 private:
  std::shared_ptr<TcpBackend> m_kBackend;
};

}  // namespace platform
