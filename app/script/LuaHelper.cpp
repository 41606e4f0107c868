// LuaHelper: script files, conversions, messages, resources and tables, network, audio, language
// texts and the 2D drawers. The object tree, transforms and input are in LuaHelperScene.cpp.
#include "app/script/LuaHelper.h"

#include <stdexcept>
#include <utility>

#include "app/assets/ResourceManager.h"
#include "app/audio/AudioManager.h"
#include "app/core/AppFacade.h"
#include "app/core/NetworkServices.h"
#include "app/core/NotiConst.h"
#include "app/files/TextEncoding.h"
#include "app/script/LuaManager.h"
#include "app/script/ScriptSource.h"
#include "app/startup/GameMain.h"
#include "app/tables/LanguageManager.h"
#include "app/transition/SceneTransition.h"
#include "app/windows/CreateWndData.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/env/Random.h"
#include "platform_api/env/UrlOpener.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"
#include "platform_api/script/ScriptVm.h"

namespace app {

namespace {

// Looked up on each call and not cached, so a manager registered later is found; callers test for
// null.
AudioManager* AudioMgr() { return AppFacade::Instance().GetManager<AudioManager>(); }

// The manager is found by name as a general component, so the cast checks that it offers the HTTP
// interface. A missing manager and one of another type both end as null.
IHttpRequestManager* HttpMgr() {
  return dynamic_cast<IHttpRequestManager*>(AppFacade::Instance().FindManager(kHttpManagerName));
}

}  // namespace

// ---------------------------------------------------------------- script, conversion and memory

void LuaHelper::ReleaseMemory() {
  if (GameMain* main = GameMain::Instance()) main->ReleaseMemory();
}

std::optional<std::string> LuaHelper::LoadAsString(const platform::ScriptVm& kVm,
                                                   const std::string& strFileName) {
  // The search patterns add the suffix; a name given with it is the same file.
  constexpr std::string_view kSuffix = ".lua";
  std::string name = strFileName;
  // The strict comparison leaves a name that is just ".lua" alone, so stripping never produces an
  // empty name. "Logic/Util.lua" (14 characters) is cut to 10, "Logic/Util"; only one suffix is
  // removed.
  if (name.size() > kSuffix.size() &&
      name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0) {
    name.resize(name.size() - kSuffix.size());
  }
  return kVm.ReadAsString(name);
}

platform::ScriptValue LuaHelper::DoFile(const std::string& strFileName) {
  LuaManager* lua = AppFacade::Instance().LuaMgr();
  if (lua == nullptr) return {};
  std::vector<platform::ScriptValue> results = lua->DoFile(strFileName);
  // Calling front() on an empty vector is undefined, so this test has to stay ahead of it. Results
  // after the first are dropped.
  if (results.empty()) return {};
  return std::move(results.front());
}

std::vector<std::uint8_t> LuaHelper::ConvertStringToBytes(const std::string& _text) {
  // Malformed input is repaired before copying, so the byte count can differ from the length of
  // the text. No terminating zero is added.
  const std::string utf8 = SanitizeUtf8(_text);
  return std::vector<std::uint8_t>(utf8.begin(), utf8.end());
}

std::string LuaHelper::ConvertBytesToString(const std::vector<std::uint8_t>& _bytes) {
  // The length is passed explicitly, so a zero byte inside the data does not cut the text short.
  return SanitizeUtf8(
      std::string_view(reinterpret_cast<const char*>(_bytes.data()), _bytes.size()));
}

void LuaHelper::OpenURL(const std::string& url) {
  if (platform::World* world = platform::World::Current())
    platform::UrlOpener::Of(*world).Open(url);
}

// ---------------------------------------------------------------- messages

void LuaHelper::SendMessageCommand(const platform::ScriptTable& tbl) {
  if (!tbl) return;
  const platform::ScriptValue name = tbl.Get("Name");
  if (name.IsNil()) return;
  const platform::ScriptValue body = tbl.Get("Body");
  std::any kBody;
  // A missing Body leaves the std::any empty. A present one is stored as a platform::ScriptValue,
  // and a receiver has to cast to exactly that type.
  if (!body.IsNil()) kBody = body;
  AppFacade::Instance().SendCommand(name.ToText(), std::move(kBody));
}

void LuaHelper::SceneTransition(const std::string& strName, const std::string& strRes,
                                const platform::ScriptValue& onPrepare,
                                const platform::ScriptValue& onFinish,
                                const platform::ScriptValue& onLoadRes, bool bDestroy) {
  auto request = std::make_shared<CreateWndData>();
  request->Effect = WindowEffect::None;
  request->Type = WindowType::Window;
  request->TemplateName = strRes;
  request->WndName = strRes;
  // The names and script callbacks are captured by value because the window may be created after
  // this function has returned, when references to its parameters would dangle.
  request->Callback = [strName, onPrepare, onFinish, onLoadRes,
                       bDestroy](platform::SceneObject* obj) {
    // The app:: qualifier is needed: inside this class the plain name SceneTransition finds the
    // static method, not the component type.
    app::SceneTransition* transition =
        obj != nullptr ? obj->GetComponent<app::SceneTransition>() : nullptr;
    // Without a window, or with a template that lacks the component, no transition starts and none
    // of the script callbacks is stored.
    if (transition == nullptr) return;
    transition->SceneName = strName;
    transition->PrepareFunc = onPrepare;
    transition->FinishFunc = onFinish;
    transition->ResLoadFunc = onLoadRes;
    transition->DontRemoveUIAttach = bDestroy;
    // Comes last, so that the transition starts with its scene name and callbacks already in
    // place.
    transition->StartTransition();
  };
  AppFacade::Instance().SendCommand(NotiConst::CREATE_ROOT_WINDOW, std::move(request));
}

// ---------------------------------------------------------------- resources and tables

std::string LuaHelper::LoadLocalTable(const std::string& fileName) {
  // A missing table and an empty one look the same to the caller.
  return ReadPackagedText("Tables/Common/" + fileName).value_or(std::string());
}

std::optional<std::string> LuaHelper::LoadText(const std::string& strPath) {
  ResourceManager* res = AppFacade::Instance().ResMgr();
  if (res == nullptr) return std::string();
  return res->LoadText(strPath);
}

platform::SceneObject* LuaHelper::LoadTemplate(const std::string& strPath,
                                               platform::SceneObject* pParent) {
  if (strPath.empty()) return nullptr;
  ResourceManager* res = AppFacade::Instance().ResMgr();
  if (res == nullptr) return nullptr;
  std::shared_ptr<platform::ObjectTemplate> tmpl =
      res->Load(strPath, false).As<platform::ObjectTemplate>();
  if (!tmpl) return nullptr;
  // Checked only after the template was found: a wrong path gives null even when the parent is
  // missing too, while a good path without a parent throws.
  if (pParent == nullptr) throw std::runtime_error("LoadTemplate: the parent object is missing");
  platform::SceneObject* obj = tmpl->Instantiate(pParent->GetWorld(), pParent, false);
  if (obj == nullptr) return nullptr;
  // Only the position is reset; this code leaves the instance's rotation and scale as they are.
  obj->GetTransform().SetLocalPosition(platform::Vector3::Zero());
  std::string name = obj->Name();
  // Searches from the start again after each removal of the 7 characters, so repeated marks go as
  // well: "Door(Clone)(Clone)" becomes "Door(Clone)" and then "Door".
  for (std::size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)")) {
    name.erase(at, 7);
  }
  obj->SetName(std::move(name));
  return obj;
}

std::string LuaHelper::TemplateFolder(const std::string& strTemplateName) {
  const std::string path = std::string(CreateWndData::kTemplateRoot) + strTemplateName;
  // "Shop/Main" gives "Prefabs/UI/Shop", and a plain "Main" gives "Prefabs/UI", because the root
  // itself ends in a slash.
  return path.substr(0, path.rfind('/'));
}

void LuaHelper::LoadAllAsyncTemplates(const std::string& strTemplateName) {
  if (ResourceManager* res = AppFacade::Instance().ResMgr())
    res->LoadAllAsync(TemplateFolder(strTemplateName), {});
}

void LuaHelper::LoadAllSyncTemplates(const std::string& strTemplateName) {
  if (ResourceManager* res = AppFacade::Instance().ResMgr())
    res->LoadAll(TemplateFolder(strTemplateName));
}

// ---------------------------------------------------------------- network

void LuaHelper::DoPost(const std::string& strUrl, const std::string& strBody,
                       const platform::ScriptFunction& kCallback) {
  // Without a manager the request is dropped and the script callback is not called, so a script
  // cannot count on an answer.
  if (IHttpRequestManager* http = HttpMgr())
    http->DoPost(strUrl, strBody, platform::ScriptValue(kCallback));
}

void LuaHelper::DoPostNeedEncry(const std::string& strUrl, const std::string& strBody,
                                const platform::ScriptFunction& kCallback) {
  if (IHttpRequestManager* http = HttpMgr())
    http->DoPostNeedEncry(strUrl, strBody, platform::ScriptValue(kCallback));
}

void LuaHelper::RestNetworkHandler() {
  IHttpRequestManager* http = HttpMgr();
  // Unlike the two posts above, a missing manager is an error here and reaches the calling script.
  if (http == nullptr)
    throw std::runtime_error("RestNetworkHandler: no HTTP request manager is registered");
  http->RestHandler();
}

platform::Component* LuaHelper::GetGSNetManager() {
  return AppFacade::Instance().FindManager(kGameServerManagerName);
}

// ---------------------------------------------------------------- audio

void LuaHelper::SetBGMVolume(int volume) {
  if (AudioManager* audio = AudioMgr()) audio->SetBGMVolume(volume);
}

void LuaHelper::SetEffectVolume(int volume) {
  if (AudioManager* audio = AudioMgr()) audio->SetEffectVolume(volume);
}

void LuaHelper::PauseAudios() {
  if (AudioManager* audio = AudioMgr()) audio->Pause();
}

void LuaHelper::ResumeAudios() {
  if (AudioManager* audio = AudioMgr()) audio->Resume();
}

void LuaHelper::StopAllAudio() {
  if (AudioManager* audio = AudioMgr()) audio->Stop();
}

void LuaHelper::PlayEventAudio(int iAudioID) {
  AudioManager* audio = AudioMgr();
  if (audio == nullptr) return;
  // One shared record carries the play requests, so its fields are written right before the call.
  // Code that kept the pointer would see the values of the next request.
  PlayAudioMessage::Ins.ID = iAudioID;
  PlayAudioMessage::Ins.Loop = false;
  audio->PlayEventAudio(&PlayAudioMessage::Ins);
}

void LuaHelper::PlayButtonAudio(int iAudioID) {
  AudioManager* audio = AudioMgr();
  if (audio == nullptr) return;
  PlayAudioMessage::Ins.ID = iAudioID;
  audio->PlayButtonClickAudio(&PlayAudioMessage::Ins);
}

void LuaHelper::PlayBGM(int iAudioID) {
  AudioManager* audio = AudioMgr();
  if (audio == nullptr) return;
  PlayAudioMessage::Ins.ID = iAudioID;
  // Music is requested as looping, whereas PlayEventAudio clears the flag; both write it because
  // the record keeps its values between calls.
  PlayAudioMessage::Ins.Loop = true;
  audio->PlayBackgroundAudio(&PlayAudioMessage::Ins);
}

void LuaHelper::PlayAndSetBGMList(std::optional<std::vector<std::int32_t>> bgmList) {
  AudioManager* audio = AudioMgr();
  if (audio == nullptr || !bgmList) return;
  // A reference into the optional, so the shuffle changes the very list that is moved to the audio
  // manager below.
  std::vector<std::int32_t>& list = *bgmList;
  // The random source belongs to the world of the audio manager's object, so the manager has to be
  // known to exist before this line.
  platform::Random& random = audio->GetObject().GetWorld().GetRandom();
  const int n = static_cast<int>(list.size());
  // With 5, 6, 7 and the draws 1, 1, 0 the list goes to 6, 5, 7, stays so when place 1 meets
  // itself, and ends as 7, 5, 6. An empty list skips the loop and is still handed over.
  for (int i = 0; i < n; ++i) {
    const int j = random.Range(0, n - 1);  // 0 .. n - 2; the last place is never drawn
    std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
  audio->SetBGMIDList(std::move(bgmList));
}

void LuaHelper::StopBGM() { StopAudioByType(AudioEventType::BACK_GROUND); }

// The three named stop calls for music, buttons and events all come through here and differ only
// in the type they pass.
void LuaHelper::StopAudioByType(AudioEventType eType) {
  AudioManager* audio = AudioMgr();
  if (audio == nullptr) return;
  // Like the play record, this one is shared and overwritten by each stop call.
  StopAudioMessage::Ins.EvtType = eType;
  audio->StopAudio(&StopAudioMessage::Ins);
}

void LuaHelper::StopButtonAudio() { StopAudioByType(AudioEventType::BUTTON_CLICK); }

void LuaHelper::StopEventAudio() { StopAudioByType(AudioEventType::EVENT); }

// ---------------------------------------------------------------- language texts

void LuaHelper::SetLanguage(const std::string& lang) {
  if (LanguageManager* lan = AppFacade::Instance().LanMgr()) lan->SetLanguage(lang);
}

std::string LuaHelper::GetCurrentLanguage() {
  if (LanguageManager* lan = AppFacade::Instance().LanMgr()) return lan->GetCurrentLanguage();
  // Falls back to the configured default, so a caller gets a language name even before a manager
  // is registered.
  return LanguageSettings::m_defaultLanguage;
}

std::string LuaHelper::GetLanguageString(const std::string& key) {
  if (LanguageManager* lan = AppFacade::Instance().LanMgr()) return lan->GetString(key);
  // Returning the key leaves the caller with some text to show.
  return key;
}

std::string LuaHelper::GetMatchLanguageString(const std::string& key) {
  if (LanguageManager* lan = AppFacade::Instance().LanMgr()) return lan->GetMatchString(key);
  return key;
}

// ---------------------------------------------------------------- 2D drawers

namespace {

// Names the failed operation in the message, for example "CreateLineDrawer: there is no screen
// drawer", so the script error points to the call that caused it.
IScreenDrawer& RequiredScreenDrawer(const char* strOperation) {
  IScreenDrawer* screen = IScreenDrawer::Instance();
  if (screen == nullptr)
    throw std::runtime_error(std::string(strOperation) + ": there is no screen drawer");
  return *screen;
}

}  // namespace

std::shared_ptr<LineDrawer> LuaHelper::CreateLineDrawer() {
  // The screen is fetched first, so a missing one throws before a drawer is made.
  IScreenDrawer& screen = RequiredScreenDrawer("CreateLineDrawer");
  auto drawer = std::make_shared<LineDrawer>();
  // The screen is given the same drawer object the caller receives, so the script can go on
  // changing it and later pass it to RemoveLineDrawer.
  screen.AddDrawer(drawer);
  return drawer;
}

std::shared_ptr<PolygonDrawer> LuaHelper::CreatePolygonDrawer() {
  IScreenDrawer& screen = RequiredScreenDrawer("CreatePolygonDrawer");
  auto drawer = std::make_shared<PolygonDrawer>();
  screen.AddDrawer(drawer);
  return drawer;
}

void LuaHelper::RemoveLineDrawer(const std::shared_ptr<LineDrawer>& kLineDrawer) {
  IScreenDrawer* screen = IScreenDrawer::Instance();
  // Removing is lenient where creating is not: with the screen already gone or an empty handle it
  // does nothing, so scripts may call it during teardown.
  if (screen != nullptr && kLineDrawer) screen->RemoveDrawer(kLineDrawer);
}

}  // namespace app
