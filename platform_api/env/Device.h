// Facts about the device the client runs on, behind a small interface: the desktop
// implementation reads the machine, the recording fake lets tests set every answer and see what
// the client asked the device to do.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class DevicePlatform { Linux, Android, IOS };

// Whether the internet can be reached, and how (the phone's network state, not a probe).
enum class NetworkReachability : int {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};
// "NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork"; another
// value gives its number.
std::string NetworkReachabilityName(NetworkReachability e);

class Device {
 public:
  static constexpr int kNeverSleep = -1;

  virtual ~Device() = default;
  virtual int SystemMemoryMB() const = 0;
  virtual int ProcessorFrequencyMHz() const = 0;  // 0 when unknown
  virtual int ProcessorCount() const = 0;
  virtual DevicePlatform Platform() const = 0;
  virtual std::string Model() const = 0;
  // A screen with a notch or cut-out the UI must keep clear of.
  virtual bool HasNotch() const = 0;
  // The system reports that memory is running low now.
  virtual bool IsLowMemory() const = 0;
  // Screen sleep timeout in seconds, or kNeverSleep.
  virtual int SleepTimeout() const = 0;
  virtual void SetSleepTimeout(int iSeconds) = 0;
  // Shader capability of the graphics device (50 = shader model 5.0).
  virtual int GraphicsShaderLevel() const = 0;
  virtual NetworkReachability InternetReachability() const = 0;
  // A stable identifier of this device, the same on every run; personal data, never logged.
  virtual std::string DeviceUniqueIdentifier() const = 0;
};

// Linux desktop: memory and processor facts from /proc, no notch, the network state from the
// machine's interfaces.
class DesktopDevice final : public Device {
 public:
  int SystemMemoryMB() const override;
  int ProcessorFrequencyMHz() const override;
  int ProcessorCount() const override;
  DevicePlatform Platform() const override { return DevicePlatform::Linux; }
  std::string Model() const override;
  bool HasNotch() const override { return false; }
  bool IsLowMemory() const override;
  int SleepTimeout() const override { return m_iSleepTimeout; }
  void SetSleepTimeout(int iSeconds) override { m_iSleepTimeout = iSeconds; }
  // Headless: no graphics device to ask; answers the desktop target's level, 50.
  int GraphicsShaderLevel() const override { return 50; }
  // Reachable over the local network while a network interface other than loopback is up and
  // has an address; otherwise not reachable.
  NetworkReachability InternetReachability() const override;
  // The hex SHA-256 of /etc/machine-id; "" when it cannot be read.
  std::string DeviceUniqueIdentifier() const override;

 private:
  int m_iSleepTimeout = 0;
};

// Every answer settable; requests are recorded.
class FakeDevice final : public Device {
 public:
  int iMemoryMB = 4096;
  int iProcessorMHz = 2000;
  int iProcessorCount = 8;
  DevicePlatform ePlatform = DevicePlatform::Android;
  std::string strModel = "Fake Phone";
  bool bNotch = false;
  bool bLowMemory = false;
  int iSleepTimeout = 0;
  int iShaderLevel = 50;
  NetworkReachability eReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::string strUniqueId = "fake-device-id";
  std::vector<int> kSleepTimeoutRequests;  // every SetSleepTimeout call, in order

  int SystemMemoryMB() const override { return iMemoryMB; }
  int ProcessorFrequencyMHz() const override { return iProcessorMHz; }
  int ProcessorCount() const override { return iProcessorCount; }
  DevicePlatform Platform() const override { return ePlatform; }
  std::string Model() const override { return strModel; }
  bool HasNotch() const override { return bNotch; }
  bool IsLowMemory() const override { return bLowMemory; }
  int SleepTimeout() const override { return iSleepTimeout; }
  void SetSleepTimeout(int iSeconds) override {
    iSleepTimeout = iSeconds;
    kSleepTimeoutRequests.push_back(iSeconds);
  }
  int GraphicsShaderLevel() const override { return iShaderLevel; }
  NetworkReachability InternetReachability() const override { return eReachability; }
  std::string DeviceUniqueIdentifier() const override { return strUniqueId; }
};

}  // namespace platform
