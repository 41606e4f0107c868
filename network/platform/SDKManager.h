// The platform bridge component on the root object: payment through the app's Android pay class,
// the answers the Android side sends back by method name, sharing results, push-permission
// changes, role reporting and the back-key exit dialog. The account operations of other channels
// are entry points that do nothing in this build.
//
// Only the 13 answer methods below are reachable from the Android side; another name is logged
// and dropped. Session ids, device ids and order texts are never logged in full.
#pragma once

#include <functional>
#include <string>

#include "platform_api/core/Object.h"
#include "platform_api/scene/Component.h"
#include "platform_api/script/ScriptCore.h"

namespace platform {
class SceneObject;
}

namespace net {

class SDKManager : public platform::Component {
 public:
  struct CallBackFunctionTag;
  struct CallBackFunctionStringTag;
  struct CallbackShareHandleTag;
  struct PushStateUpdateHandleTag;
  using CallBackFunction = platform::ScriptDelegate<CallBackFunctionTag, void()>;
  using CallBackFunctionString =
      platform::ScriptDelegate<CallBackFunctionStringTag, void(std::string)>;
  using CallbackShareHandle = platform::ScriptDelegate<CallbackShareHandleTag, void(std::string)>;
  using PushStateUpdateHandle = platform::ScriptDelegate<PushStateUpdateHandleTag, void()>;

  // ---- statics ----
  static SDKManager* Instance() { return s_kInstance.Get(); }
  static inline std::string getOrderInfoAction;
  static inline std::string accountId;
  static inline std::string getUserInfoAction;
  static inline int loginMethod = 1;
  static inline platform::Ref<platform::Component> shareService;
  // Back to the initial statics (tests).
  static void ResetStatics();

  // Adds an SDKManager to the object (each call adds one; the newest becomes Instance), then
  // calls initSuccHandle at once when given; initFailedHandle is never called.
  static void InitSDK(platform::SceneObject& kMain, std::function<void()> initSuccHandle,
                      CallBackFunctionString initFailedHandle);
  // The same on the main component's object.
  static void InitSDK(std::function<void()> initSuccHandle,
                      CallBackFunctionString initFailedHandle);
  static void InitFailedExit();
  // The back key: the exit state of the update screen in the scene "Init", the "ExitPop" popup
  // elsewhere.
  static void ExitSDK();

  // ---- script operations ----
  static void SetOrderInfoAction(const std::string& payChannel);
  static std::string GetSDKVersion();
  // Errors (bad JSON, a missing key or a wrong type, no Instance, no channel receiver) are thrown
  // before any pay call.
  static void Pay(const std::string& jsonString, platform::ScriptFunction createOrderSuccCb,
                  platform::ScriptFunction payUserExitCb);
  static void CheckMissingOrder(platform::ScriptFunction createOrderSuccCb);
  static void SetAccountSwitchCallback(platform::ScriptFunction func);
  static void SaveUserInfo(const std::string& jsonString);
  static void Logout(platform::ScriptFunction logoutSuccCallback,
                     platform::ScriptFunction logoutFailedCallback);
  static void RegisterPushShateChangeCb(platform::ScriptFunction cb);
  static void UnRegisterPushShateChangeCb();

  // ---- handlers ----
  CallBackFunctionString onLoginSuccHandle;
  CallBackFunctionString onLoginFailedHandle;
  CallBackFunctionString onCreateOrderSuccHandle;
  CallBackFunctionString onPayUserExitHandle;
  CallBackFunctionString onGetUserInfoHandle;
  CallbackShareHandle onSuccHandle;
  CallbackShareHandle onErrorHandle;
  CallbackShareHandle onCancelHandle;
  PushStateUpdateHandle updateState;
  CallBackFunction onInitSuccHandle;
  CallBackFunctionString onInitFailedHandle;
  CallBackFunction onLogoutSuccHandle;
  CallBackFunctionString onLogoutFailedHandle;
  platform::ScriptFunction onGetTokenCb;

  // ---- answers of the Android side ----
  void onLoginSucc(const std::string& sid);
  void onLoginFailed(const std::string& msg);
  void onCreateOrderSucc(const std::string& orderInfo);
  void onPayUserExit(const std::string& orderInfo);
  void onExecuteSucc(const std::string& msg);
  void onExecuteFailed(const std::string& msg);
  void onShowPageResult(const std::string& msg);
  void onGetUserInfoSucc(const std::string& msg);
  void OnShareComplete(const std::string& msg);
  void OnShareError(const std::string& msg);
  void OnShareCancel();
  void UpdatePushState();
  void onPushTokenGet(const std::string& token);

  // Calls the answer method of that name; false (and a log line naming it) for any other name.
  bool Receive(const std::string& strMethod, const std::string& strText);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool bFocus) override;

 private:
  static SDKManager& RequireInstance(const char* strWhat);
  static inline platform::Ref<SDKManager> s_kInstance;
};

}  // namespace net
