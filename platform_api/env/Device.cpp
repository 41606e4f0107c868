#include "platform_api/env/Device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "platform_api/crypto/Digest.h"

namespace platform {
namespace {

// A "Name:   1234 kB" value of /proc/meminfo, in kB; -1 when missing.
long long MemInfoKb(const std::string& name) {
  std::ifstream in("/proc/meminfo");
  std::string key;
  long long value = 0;
  std::string unit;
  while (in >> key >> value) {
    std::getline(in, unit);
    if (key == name + ":") return value;
  }
  return -1;
}

std::string CpuInfoField(const std::string& name) {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, name.size(), name) == 0) {
      const auto colon = line.find(':');
      if (colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        const auto first = value.find_first_not_of(" \t");
        return first == std::string::npos ? std::string() : value.substr(first);
      }
    }
  }
  return {};
}

}  // namespace

int DesktopDevice::SystemMemoryMB() const {
  const long long kb = MemInfoKb("MemTotal");
  return kb < 0 ? 0 : static_cast<int>(kb / 1024);
}

int DesktopDevice::ProcessorFrequencyMHz() const {
  const std::string mhz = CpuInfoField("cpu MHz");
  if (mhz.empty()) return 0;
  try {
    return static_cast<int>(std::stod(mhz));
  } catch (...) {
    return 0;
  }
}

int DesktopDevice::ProcessorCount() const {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

std::string DesktopDevice::Model() const {
  const std::string model = CpuInfoField("model name");
  return model.empty() ? std::string("Linux desktop") : model;
}

std::string DesktopDevice::DeviceUniqueIdentifier() const {
  std::ifstream in("/etc/machine-id", std::ios::binary);
  if (!in) return {};
  const std::string id((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return id.empty() ? std::string() : digest::Sha256Hex(id);
}

bool DesktopDevice::IsLowMemory() const {
  // Low when less than a tenth of the memory is available.
  const long long total = MemInfoKb("MemTotal");
  const long long available = MemInfoKb("MemAvailable");
  return total > 0 && available >= 0 && available * 10 < total;
}

NetworkReachability DesktopDevice::InternetReachability() const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool bUp = false;
  for (const ifaddrs* a = list; a != nullptr && !bUp; a = a->ifa_next) {
    if (a->ifa_addr == nullptr) continue;
    const int family = a->ifa_addr->sa_family;
    const unsigned flags = a->ifa_flags;
    bUp = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 &&
          (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
  }
  freeifaddrs(list);
  return bUp ? NetworkReachability::ReachableViaLocalAreaNetwork
             : NetworkReachability::NotReachable;
}

std::string NetworkReachabilityName(NetworkReachability e) {
  switch (e) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  return std::to_string(static_cast<int>(e));
}

}  // namespace platform
