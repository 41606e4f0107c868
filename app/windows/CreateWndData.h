// Window requests: CreateWndData names a window template below "Prefabs/UI/", says where the copy
// goes, whether it is made at once or over frames and whom to hand it to; DestroyWndData names a
// window to remove. Both travel as message bodies to the window host (AppView). The template
// sets of each folder are kept in CacheMgr<TemplateCache> under the folder path.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/cache/TemplateCache.h"
#include "platform_api/assets/Asset.h"
#include "platform_api/core/Object.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/script/ScriptCore.h"

namespace app {

// Carried with a request; the window host does not act on them.
enum class WindowType : int { Window = 0, PopupWindow = 1, Item = 2, Template = 3 };
enum class WindowEffect : int { None = 0, Fade = 1 };

class CreateWndData : public std::enable_shared_from_this<CreateWndData> {
 public:
  // Gets the created object (null when creation found no template).
  using CallbackDelegate = std::function<void(platform::SceneObject*)>;

  static constexpr const char* kTemplateRoot = "Prefabs/UI/";

  std::string TemplateName;   // path below "Prefabs/UI/", "" for none
  std::string TemplateGroup;  // the folder path: key of the request's template set
  std::string WndName = "unknonw";
  platform::Ref<platform::SceneObject> Parent;
  bool CreateInPerspectiveRoot = false;
  bool Async = false;
  CallbackDelegate Callback;
  // The script function Callback was set from by a script (read back by scripts); nil otherwise.
  platform::ScriptValue CallbackScript;
  // Called with the result when it is a script function; any other value is ignored.
  platform::ScriptValue LuaCallback;
  int MultiInstNum = 1;
  WindowType Type = WindowType::Window;
  WindowEffect Effect = WindowEffect::None;
  bool Visible = true;

  // Makes the window at once: the folder's cached set, else the folder read at once. Null when
  // there is no such template.
  platform::SceneObject* CreateObject();
  // Makes the window over frames (the folder is always read again); `action` gets the result,
  // also null. The request stays alive while the routine runs.
  platform::Routine CreateObjectAsync(CallbackDelegate action);
  // A copy of the template of that name from the request's set, named WndName, below Parent
  // (keeping the template's local placement); "ResortUI" follows when the parent is named
  // "UIAttach". Null for an empty set (with an error line), a missing or empty entry.
  platform::SceneObject* GetTemplate(const std::string& strName);
  // Reads every asset of the folder into the request's set; the first asset of a name wins.
  void LoadAllTemplates(const std::string& strFolder);
  platform::Routine LoadAllTemplatesAsync(std::string strFolder);
  // Hands the result to Callback, then to LuaCallback (with MultiInstNum >= 2: a list of the
  // object and MultiInstNum - 1 copies of it).
  void Process(platform::SceneObject* obj);

  // "Prefabs/UI/" + TemplateName split at its last "/" into folder and template name.
  void SplitTemplatePath(std::string& strFolder, std::string& strName) const;
  // The request's set in the template-set cache, made empty when missing.
  std::shared_ptr<TemplateCache> TemplateSet();

 private:
  static platform::Routine DoCreateObjectAsync(std::shared_ptr<CreateWndData> self,
                                               CallbackDelegate action);
  static platform::Routine DoLoadAllTemplatesAsync(std::shared_ptr<CreateWndData> self,
                                                   std::string strFolder);
  void AddToSet(const std::vector<std::shared_ptr<platform::Asset>>& kAssets);
  // This request as a shared owner when it is held by one; otherwise an owner-less pointer (the
  // caller keeps the request alive).
  std::shared_ptr<CreateWndData> Self();
};

class DestroyWndData {
 public:
  platform::Ref<platform::SceneObject> Object;  // set to null once destroyed
  std::string WndName;                          // carried, not read
};

// A message body as a request: a std::shared_ptr<T>, a T* (borrowed: the sender keeps it alive
// while an over-frames creation runs), or a script value holding a T. Null for anything else.
template <class T>
std::shared_ptr<T> MessageBodyAs(const std::any& kBody) {
  if (const auto* p = std::any_cast<std::shared_ptr<T>>(&kBody)) return *p;
  if (const auto* p = std::any_cast<T*>(&kBody))
    return std::shared_ptr<T>(std::shared_ptr<T>(), *p);
  if (const auto* v = std::any_cast<platform::ScriptValue>(&kBody)) return v->AsShared<T>();
  return nullptr;
}

}  // namespace app
