// Script view of AppConst: its constants and read-only properties, and the static flags scripts
// may also write.
#include "app/assets/ResourceManager.h"
#include "app/config/AppConst.h"
#include "app/script/ScriptApi.h"
#include "platform_api/script/ScriptVm.h"

namespace app {
namespace {

namespace script = platform::script;

std::string FrameworkRoot() { return AppConst::FrameworkRoot(); }
std::string AssetBundleDir() { return AppConst::AssetBundleDir(); }
std::string AssetBundlePatchDir() { return AppConst::AssetBundlePatchDir(); }
std::string ResDir() { return AppConst::ResDir(); }
std::string ABPostfix() { return AppConst::ABPostfix(); }
std::string EncryptKey() { return AppConst::EncryptKey(); }
std::vector<std::string> EncryptList() { return AppConst::EncryptList(); }
std::string ServerUrl() { return AppConst::ServerUrl(); }
bool IsPublicTest() { return AppConst::IsPublicTest(); }
int ServerChannelID() { return AppConst::ServerChannelID(); }
std::string GAMEMDOE() { return AppConst::GAMEMDOE(); }
std::string VersionStr() { return AppConst::VersionStr(); }

#define APP_CONST(name) \
  { #name, script::Get < &AppConst::name>, nullptr }
#define APP_FLAG(name) \
  { #name, script::Get < &AppConst::name>, script::Set < &AppConst::name> }
#define APP_PROPERTY(name) \
  { #name, script::Get < &name>, nullptr }

const platform::ScriptPropertyReg kFields[] = {
    APP_CONST(GameFrameRate),
    APP_CONST(AppName),
    APP_CONST(officialChannelID),
    APP_CONST(qihoo360ChannelID),
    APP_CONST(qqChannelID),
    APP_CONST(huaWeiChannelID),
    APP_CONST(ucChannelID),
    APP_CONST(xiaoMiChannelID),
    APP_CONST(oppoChannelID),
    APP_CONST(vivoChannelID),
    APP_CONST(mzChannelID),
    APP_CONST(iosChannelID),
    APP_CONST(betaChannelID),
    APP_CONST(hykbChannelID),
    APP_FLAG(encryptList),
    APP_FLAG(IsIOSReview),
    APP_FLAG(IsAndroidReview),
    APP_FLAG(IsIphoneX),
    APP_FLAG(IsLowMemoryDevice),
    APP_FLAG(IsSDKInited),
    APP_PROPERTY(FrameworkRoot),
    APP_PROPERTY(AssetBundleDir),
    APP_PROPERTY(AssetBundlePatchDir),
    APP_PROPERTY(ResDir),
    APP_PROPERTY(ABPostfix),
    APP_PROPERTY(EncryptKey),
    APP_PROPERTY(EncryptList),
    APP_PROPERTY(VersionStr),
    APP_PROPERTY(ServerUrl),
    APP_PROPERTY(IsPublicTest),
    APP_PROPERTY(ServerChannelID),
    APP_PROPERTY(GAMEMDOE),
    {nullptr, nullptr, nullptr},
};

#undef APP_CONST
#undef APP_FLAG
#undef APP_PROPERTY

}  // namespace

void BindAppConst(platform::ScriptVm& vm) { vm.RegisterStatic("AppConst", nullptr, kFields); }

}  // namespace app
