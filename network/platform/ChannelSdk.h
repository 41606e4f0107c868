// The distribution channel's SDK as the platform bridge uses it: a callback receiver with
// replaceable order-created, payment-left and account-switch handlers, the role report and the
// missing-order check. This build has only the built-in one: its receiver is present, its role
// report reads the role record, and its missing-order check does nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace net {

struct ChannelCallbackReceiver {
  std::function<void(const std::string&)> onCreateOrderSucc;
  std::function<void(const std::string&)> onPayUserExit;
  std::function<void(const std::string&)> onAccountSwitch;
};

class IChannelSdk {
 public:
  virtual ~IChannelSdk() = default;
  // Null when the SDK has none.
  virtual ChannelCallbackReceiver* receiver() = 0;
  virtual void reportRole(const std::string& strJson) = 0;
  virtual void checkMissingOrder() = 0;

  // The installed SDK (the built-in one unless replaced).
  static IChannelSdk& Current();
  static void Install(std::shared_ptr<IChannelSdk> kSdk);
};

class BuiltInChannelSdk : public IChannelSdk {
 public:
  ChannelCallbackReceiver* receiver() override { return &m_kReceiver; }
  // Reads the role record; a text that is not a JSON object is reported as a warning.
  void reportRole(const std::string& strJson) override;
  void checkMissingOrder() override {}

 private:
  ChannelCallbackReceiver m_kReceiver;
};

}  // namespace net
