// The framework's static API for the menu scripts: script files and conversions, messages,
// resources and tables, the object tree and transforms, touch input with a physics raycast,
// logging, the HTTP queue and the game-server connection, audio, language texts, the scene
// transition and the 2D line drawers. Native code calls some of it too (clones, destroys, event
// sounds, point conversion).
//
// Objects that an operation requires raise std::runtime_error when they are missing; bound to the
// script VM, that is a script error at the caller. Every other missing object or manager gives the
// neutral answer documented below. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/audio/AudioMessages.h"
#include "app/core/ScreenDrawers.h"
#include "platform_api/core/Object.h"
#include "platform_api/math/Vector.h"
#include "platform_api/physics/Physics.h"
#include "platform_api/script/ScriptCore.h"

namespace platform {
class Canvas;
class SceneObject;
}  // namespace platform

namespace app {

// The result record of LuaHelper::Raycast.
class ColliderData {
 public:
  // The collider of the last raycast that hit (kept by a miss); null before the first hit.
  platform::Collider* Collider() const { return m_kCollider.Get(); }
  void SetCollider(platform::Collider* pCollider) { m_kCollider = pCollider; }
  bool Clicked = false;

 private:
  platform::Ref<platform::Collider> m_kCollider;
};

class LuaHelper {
 public:
  // The one record every raycast answers.
  static inline const std::shared_ptr<ColliderData> m_kColliderData =
      std::make_shared<ColliderData>();

  // --- script, conversion and memory ---
  // The main component's idle-time release, now; nothing without a main component.
  static void ReleaseMemory();
  // The text of a script file ("Logic/Util", ".lua" optional) from the VM's search paths (not the
  // script archive); nullopt when none has it.
  static std::optional<std::string> LoadAsString(const platform::ScriptVm& kVm,
                                                 const std::string& strFileName);
  // Runs the script file through the script manager: its first result, nil when it returns none
  // (or cannot run, or there is no script manager).
  static platform::ScriptValue DoFile(const std::string& strFileName);
  // The text's UTF-8 bytes / the bytes read as UTF-8; malformed sequences become U+FFFD.
  static std::vector<std::uint8_t> ConvertStringToBytes(const std::string& _text);
  static std::string ConvertBytesToString(const std::vector<std::uint8_t>& _bytes);
  // Hands the address to the platform's browser.
  static void OpenURL(const std::string& url);

  // --- messages ---
  // SendCommand(text of tbl.Name, tbl.Body or nothing) when the table has a "Name"; else nothing.
  static void SendMessageCommand(const platform::ScriptTable& tbl);
  // Sends "CreateLoadingWindow" for the window template strRes (named strRes); once the window
  // exists its SceneTransition component gets the scene name and the script callbacks and starts.
  static void SceneTransition(const std::string& strName, const std::string& strRes,
                              const platform::ScriptValue& onPrepare,
                              const platform::ScriptValue& onFinish,
                              const platform::ScriptValue& onLoadRes, bool bDestroy);

  // --- resources and tables ---
  // The packaged text "Tables/Common/" + fileName (never an archive); "" when missing.
  static std::string LoadLocalTable(const std::string& fileName);
  // The resource loader's text (nullopt when missing); "" without a resource loader.
  static std::optional<std::string> LoadText(const std::string& strPath);
  // An instance of the template at strPath below pParent (local placement, position 0), named
  // without "(Clone)"; null for an empty path or when there is no such template. The parent is
  // required once a template is found.
  static platform::SceneObject* LoadTemplate(const std::string& strPath,
                                             platform::SceneObject* pParent);
  // The folder of the window template's path ("Prefabs/UI/" + name, up to its last "/"), loaded
  // over frames / at once by the resource loader; nothing is handed back.
  static void LoadAllAsyncTemplates(const std::string& strTemplateName);
  static void LoadAllSyncTemplates(const std::string& strTemplateName);
  static std::string TemplateFolder(const std::string& strTemplateName);

  // --- object tree and transforms ---
  static platform::SceneObject* Find(const std::string& strName);
  static platform::SceneObject* FindChild(platform::SceneObject* kObj, const std::string& strName);
  // obj itself or its nearest ancestor named exactly `name`; null otherwise.
  static platform::SceneObject* FindParent(platform::SceneObject* obj, const std::string& name);
  static int GetChildCount(platform::SceneObject* kObj);
  static platform::SceneObject* GetChild(platform::SceneObject* kObj, int iChildId);
  static std::optional<std::string> GetChildName(platform::SceneObject* kObj, int iChildId);
  static void DestroyAllChildren(platform::SceneObject* kObj);
  static void DestroySceneObject(platform::SceneObject* kObj);
  // A copy below Parent at local position 0 and scale 1; "kObj is Null!" / "Parent is Null!" on
  // the console (error) and null when one is missing.
  static platform::SceneObject* CreatClone(platform::SceneObject* kObj,
                                           platform::SceneObject* Parent);
  // The same, with kObj's local rotation and its local scale's x and y (z 1).
  static platform::SceneObject* CreatCloneSaveScale(platform::SceneObject* kObj,
                                                    platform::SceneObject* Parent);
  // With both present: obj (which must carry a layout rectangle) goes below parent keeping its
  // local placement, at local position 0.
  static void SetParent(platform::SceneObject* obj, platform::SceneObject* parent);
  static void SetDefaultLocalPos(platform::SceneObject* kObj);  // kObj is required
  static void SetLocalPositionVector2(platform::SceneObject* kObj, float x, float y);
  static void SetLocalPositionVector3(platform::SceneObject* kObj, float x, float y, float z);
  static void SetLoaclScale(platform::SceneObject* kObj, float x, float y, float z);
  static void SetSizeDelta(platform::SceneObject* kObj, float w, float h);
  // Stretches the layout rectangle over its parent: offsets 0, anchored position 0, anchors
  // (0, 0)-(1, 1).
  static void InitailRectTrans(platform::SceneObject* kObj);
  static bool GetObjActive(platform::SceneObject* kObj);
  // The screen point in the local space of the canvas's rectangle, seen through the canvas's
  // camera, z 0; (x, y, 0) of the screen point when that fails.
  static platform::Vector3 ScreenPointToLocalPos(platform::Canvas* _canvas,
                                                 platform::Vector3 _screenPoint);
  // The nearest canvas on go or its ancestors; go is required.
  static platform::Canvas* GetUIRootCanvas(platform::SceneObject* go);

  // --- input ---
  static std::shared_ptr<ColliderData> Raycast(const std::string& strLayerName, float fDistance);
  static bool IsClicked();

  // --- network ---
  // Forwarded to the HTTP request manager when one is registered.
  static void DoPost(const std::string& strUrl, const std::string& strBody,
                     const platform::ScriptFunction& kCallback);
  static void DoPostNeedEncry(const std::string& strUrl, const std::string& strBody,
                              const platform::ScriptFunction& kCallback);
  // The HTTP request manager's restart; the manager is required.
  static void RestNetworkHandler();
  // The registered game-server connection component, or null.
  static platform::Component* GetGSNetManager();

  // --- audio (nothing without an audio manager) ---
  static void SetBGMVolume(int volume);
  static void SetEffectVolume(int volume);
  static void PauseAudios();
  static void ResumeAudios();
  static void StopAllAudio();
  static void PlayEventAudio(int iAudioID);
  static void PlayButtonAudio(int iAudioID);
  static void PlayBGM(int iAudioID);
  // Shuffles the list in place (each position i in turn swapped with one drawn from
  // 0 .. length - 2) and hands it to the audio manager's playlist; nothing for no list.
  static void PlayAndSetBGMList(std::optional<std::vector<std::int32_t>> bgmList);
  static void StopBGM();
  static void StopAudioByType(AudioEventType eType);
  static void StopButtonAudio();
  static void StopEventAudio();

  // --- language texts (the language manager when one is registered) ---
  static void SetLanguage(const std::string& lang);
  static std::string GetCurrentLanguage();  // "zh_cn" without a language manager
  static std::string GetLanguageString(const std::string& key);       // the key itself without one
  static std::string GetMatchLanguageString(const std::string& key);  // likewise

  // --- 2D drawers (the screen drawer is required to create them) ---
  static std::shared_ptr<LineDrawer> CreateLineDrawer();
  static std::shared_ptr<PolygonDrawer> CreatePolygonDrawer();
  static void RemoveLineDrawer(const std::shared_ptr<LineDrawer>& kLineDrawer);
};

}  // namespace app
