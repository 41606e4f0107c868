// Script view of the platform bridge component, its statics and its delegate types.
#include "network/ScriptApi.h"
#include "network/platform/SDKManager.h"
#include "platform_api/script/ScriptVm.h"

namespace net {
namespace {

namespace script = platform::script;
using M = SDKManager;

// The account operations of other channels: they take any arguments and do nothing.
void Ignore() {}

void InitSDK(std::function<void()> succ, M::CallBackFunctionString failed) {
  M::InitSDK(std::move(succ), std::move(failed));
}

SDKManager* Instance() { return M::Instance(); }

const luaL_Reg kMethods[] = {
    {"onLoginSucc", script::Method<&M::onLoginSucc>},
    {"onLoginFailed", script::Method<&M::onLoginFailed>},
    {"onCreateOrderSucc", script::Method<&M::onCreateOrderSucc>},
    {"onPayUserExit", script::Method<&M::onPayUserExit>},
    {"onExecuteSucc", script::Method<&M::onExecuteSucc>},
    {"onExecuteFailed", script::Method<&M::onExecuteFailed>},
    {"onShowPageResult", script::Method<&M::onShowPageResult>},
    {"onGetUserInfoSucc", script::Method<&M::onGetUserInfoSucc>},
    {"OnShareComplete", script::Method<&M::OnShareComplete>},
    {"OnShareError", script::Method<&M::OnShareError>},
    {"OnShareCancel", script::Method<&M::OnShareCancel>},
    {"UpdatePushState", script::Method<&M::UpdatePushState>},
    {"onPushTokenGet", script::Method<&M::onPushTokenGet>},
    {nullptr, nullptr},
};

#define CLIENT_HANDLER(name) \
  { #name, script::Get < &M::name>, script::Set < &M::name> }
const platform::ScriptPropertyReg kProperties[] = {
    CLIENT_HANDLER(onLoginSuccHandle),
    CLIENT_HANDLER(onLoginFailedHandle),
    CLIENT_HANDLER(onCreateOrderSuccHandle),
    CLIENT_HANDLER(onPayUserExitHandle),
    CLIENT_HANDLER(onGetUserInfoHandle),
    CLIENT_HANDLER(onSuccHandle),
    CLIENT_HANDLER(onErrorHandle),
    CLIENT_HANDLER(onCancelHandle),
    CLIENT_HANDLER(updateState),
    CLIENT_HANDLER(onInitSuccHandle),
    CLIENT_HANDLER(onInitFailedHandle),
    CLIENT_HANDLER(onLogoutSuccHandle),
    CLIENT_HANDLER(onLogoutFailedHandle),
    CLIENT_HANDLER(onGetTokenCb),
    {nullptr, nullptr, nullptr},
};
#undef CLIENT_HANDLER

const luaL_Reg kStatics[] = {
    {"InitSDK", script::Fn<&InitSDK>},
    {"InitFailedExit", script::Fn<&M::InitFailedExit>},
    {"ExitSDK", script::Fn<&M::ExitSDK>},
    {"SetOrderInfoAction", script::Fn<&M::SetOrderInfoAction>},
    {"GetSDKVersion", script::Fn<&M::GetSDKVersion>},
    {"Pay", script::Fn<&M::Pay>},
    {"CheckMissingOrder", script::Fn<&M::CheckMissingOrder>},
    {"SetAccountSwitchCallback", script::Fn<&M::SetAccountSwitchCallback>},
    {"SaveUserInfo", script::Fn<&M::SaveUserInfo>},
    {"Logout", script::Fn<&M::Logout>},
    {"RegisterPushShateChangeCb", script::Fn<&M::RegisterPushShateChangeCb>},
    {"UnRegisterPushShateChangeCb", script::Fn<&M::UnRegisterPushShateChangeCb>},
    {"Login", script::FnAnyArgs<&Ignore>},
    {"GetLoginInfo", script::FnAnyArgs<&Ignore>},
    {"SwitchAccount", script::FnAnyArgs<&Ignore>},
    {"RegisterOnGetUserInfo", script::FnAnyArgs<&Ignore>},
    {"GetPushToken", script::FnAnyArgs<&Ignore>},
    {"FinishCurrentTransaction", script::FnAnyArgs<&Ignore>},
    {"CheckTransaction", script::FnAnyArgs<&Ignore>},
    {"ShowFloatWindow", script::FnAnyArgs<&Ignore>},
    {"HideFloatWindow", script::FnAnyArgs<&Ignore>},
    {nullptr, nullptr},
};

const platform::ScriptPropertyReg kStaticProperties[] = {
    {"Instance", script::Get<&Instance>, nullptr},
    {"getOrderInfoAction", script::Get<&M::getOrderInfoAction>,
     script::Set<&M::getOrderInfoAction>},
    {"accountId", script::Get<&M::accountId>, script::Set<&M::accountId>},
    {"getUserInfoAction", script::Get<&M::getUserInfoAction>, script::Set<&M::getUserInfoAction>},
    {"loginMethod", script::Get<&M::loginMethod>, script::Set<&M::loginMethod>},
    {"shareService", script::Get<&M::shareService>, script::Set<&M::shareService>},
    {nullptr, nullptr, nullptr},
};

}  // namespace

void BindSDKManager(platform::ScriptVm& vm) {
  vm.RegisterDelegate<M::CallBackFunction>("SDKManager.CallBackFunction");
  vm.RegisterDelegate<M::CallBackFunctionString>("SDKManager.CallBackFunctionString");
  vm.RegisterDelegate<M::CallbackShareHandle>("SDKManager.CallbackShareHandle");
  vm.RegisterDelegate<M::PushStateUpdateHandle>("SDKManager.PushStateUpdateHandle");
  vm.RegisterClass<SDKManager, platform::Component>(
      {"SDKManager", kMethods, kProperties, kStatics, kStaticProperties});
}

}  // namespace net
