// The sharing service: a component on the main object that hands a picture to the app's Android
// share tools (a static call of "share" with a request id, the platform number, the path and the
// content type) and gets the answer back as the inbound message "onShareResult" to the object
// "ShareService": a JSON text {"reqId", "state", "platform", "result": {"stack", "msg", ...}}.
// Only the state, the platform and the texts "stack" and "msg" of the result are kept; the rest
// (which may carry account data) is dropped unread. Answers that are not such a JSON object are
// logged and ignored. The app's share tools take their keys from the app's own configuration;
// none is compiled in here.
#pragma once

#include <functional>
#include <string>

#include "platform_api/scene/Component.h"

namespace net {

struct ShareContent {
  std::string strPath;  // the picture's file
  int iType = 2;        // 2: an image
};

struct ShareResult {
  std::string strStack;
  std::string strMsg;
};

class ShareService : public platform::Component {
 public:
  static constexpr const char* kAnswerMethod = "onShareResult";

  using Handler =
      std::function<void(int iReqId, int iState, int iPlatform, const ShareResult& kResult)>;

  // Replaces the share handler (null: answers are dropped).
  void SetShareHandler(Handler kHandler) { m_kHandler = std::move(kHandler); }
  // Hands the content to the platform's share tools; answers the request id (0 when the call
  // failed, which is logged).
  int Share(int iPlatform, const ShareContent& kContent);

  // One answer text as the Android side sends it (also the receiver's entry).
  void OnShareResult(const std::string& strText);

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap&) const override {
    return CloneAs<ShareService>(kTarget);
  }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Handler m_kHandler;
  int m_iNextReqId = 1;
};

}  // namespace net
