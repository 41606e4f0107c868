// Names of the Android pay class and of the order kinds it knows.
#pragma once

namespace net {

struct SDKConfig {
  static constexpr const char* sdkJavaClass = "com.orvanta.paytools.PayTools";
  static constexpr const char* alipayGetOrderInfoAction = "getAlipayOrder";
  static constexpr const char* weChatGetOrderInfoAction = "getWechatOrder";
  static constexpr const char* weChatSDKVersion = "5.1.6";
};

}  // namespace net
