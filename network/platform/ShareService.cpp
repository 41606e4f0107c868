#include "network/platform/ShareService.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "app/log/AppLog.h"
#include "platform_api/android/JavaBridge.h"
#include "platform_api/scene/SceneObject.h"

namespace net {
namespace {

int IntField(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return 0;
  const auto v = it->get<std::int64_t>();
  return v < -2147483647 || v > 2147483647 ? 0 : static_cast<int>(v);
}

std::string TextField(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return {};
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void ShareService::OnCreate() {
  platform::Ref<ShareService> self(this);
  platform::JavaBridge::Of(GetWorld())
      .SetReceiver(
          platform::DesktopJavaBackend::kShareAnswerObject,
          [self](const std::string& method, const std::string& text) {
            ShareService* s = self.Get();
            if (s == nullptr) return;
            if (method != kAnswerMethod) {
              app::applog::Info("ShareService: unknown answer method " + method + ", dropped");
              return;
            }
            s->OnShareResult(text);
          });
}

void ShareService::OnDestroy() {
  // The receiver belongs to the newest service; an older one leaves it alone.
  platform::JavaBridge& bridge = platform::JavaBridge::Of(GetWorld());
  bool bNewer = false;
  for (ShareService* s : GetObject().GetComponents<ShareService>())
    if (s != this && !s->IsDestroying()) bNewer = true;
  if (!bNewer) bridge.RemoveReceiver(platform::DesktopJavaBackend::kShareAnswerObject);
}

int ShareService::Share(int iPlatform, const ShareContent& kContent) {
  const int reqId = m_iNextReqId++;
  try {
    platform::JavaBridge::Of(GetWorld())
        .CallStatic(
            platform::DesktopJavaBackend::kShareClass, "share",
            {platform::JavaValue::Int(reqId), platform::JavaValue::Int(iPlatform),
             platform::JavaValue::Str(kContent.strPath), platform::JavaValue::Int(kContent.iType)});
  } catch (const std::exception& e) {
    app::applog::Error(std::string("ShareService: the share call failed: ") + e.what());
    return 0;
  }
  return reqId;
}

void ShareService::OnShareResult(const std::string& strText) {
  const nlohmann::json j = nlohmann::json::parse(strText, nullptr, false);
  if (!j.is_object()) {
    app::applog::Warning("ShareService: an answer that is not a JSON object, ignored");
    return;
  }
  const nlohmann::json result = j.contains("result") ? j["result"] : nlohmann::json();
  const ShareResult r{TextField(result, "stack"), TextField(result, "msg")};
  if (m_kHandler)
    m_kHandler(IntField(j, "reqId"), IntField(j, "state"), IntField(j, "platform"), r);
}

}  // namespace net
