/*
 * Turns a window request into a live scene object by copying a template out of its folder's cached
 * set. Creation splits the template path, stores the folder in TemplateGroup, fills the set
 * through the resource manager or the platform loader, and has GetTemplate copy the named entry.
 * The set is looked up by TemplateGroup, so that field must be right before a step that touches
 * the set. The over-frames path does the same in static coroutines that hold the request, and
 * Process passes a finished object on to the callbacks.
 */
#include "app/windows/CreateWndData.h"

#include <algorithm>
#include <cctype>

#include "app/assets/ResourceManager.h"
#include "app/cache/CacheMgr.h"
#include "app/core/AppFacade.h"
#include "app/core/NotiConst.h"
#include "app/files/PathUtils.h"
#include "app/log/AppLog.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/assets/Resources.h"
#include "platform_api/scene/Instantiate.h"
#include "platform_api/scene/World.h"

namespace app {
namespace {

constexpr const char* kAttachName = "UIAttach";

// Can be null when there is neither a parent nor a current world, so callers test the result.
platform::World* WorldOf(platform::SceneObject* pParent) {
  return pParent != nullptr ? &pParent->GetWorld() : platform::World::Current();
}

void LogLine(bool bError, const std::string& strText) {
  bError ? applog::Error(strText) : applog::Info(strText);
}

std::string Lower(std::string s) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::shared_ptr<CreateWndData> CreateWndData::Self() {
  // weak_from_this gives an empty pointer for a request no shared_ptr owns, where shared_from_this
  // would throw. The aliasing pointer below then refers to this without ever deleting it.
  if (std::shared_ptr<CreateWndData> owner = weak_from_this().lock()) return owner;
  return std::shared_ptr<CreateWndData>(std::shared_ptr<CreateWndData>(), this);
}

void CreateWndData::SplitTemplatePath(std::string& strFolder, std::string& strName) const {
  PathUtils::GetPathAndFile(std::string(kTemplateRoot) + TemplateName, strFolder, strName, false);
}

std::shared_ptr<TemplateCache> CreateWndData::TemplateSet() {
  CacheMgr<TemplateCache>& cache = CacheMgr<TemplateCache>::Instance();
  std::shared_ptr<TemplateCache> set;
  if (cache.TryGetCache(TemplateGroup, set) && set) return set;
  set = std::make_shared<TemplateCache>();
  cache.AddCache(TemplateGroup, set);
  return set;
}

platform::SceneObject* CreateWndData::CreateObject() {
  std::string folder, name;
  SplitTemplatePath(folder, name);
  TemplateGroup = folder;
  std::shared_ptr<TemplateCache> cached;
  // Looks in the cache directly because TemplateSet would add an empty set, and GetTemplate would
  // log an error on a folder's first use. A cached set that lacks the name falls through to a
  // fresh load.
  if (CacheMgr<TemplateCache>::Instance().TryGetCache(folder, cached)) {
    if (platform::SceneObject* copy = GetTemplate(name)) return copy;
  }
  LoadAllTemplates(folder);
  return GetTemplate(name);
}

void CreateWndData::AddToSet(const std::vector<std::shared_ptr<platform::Asset>>& kAssets) {
  std::shared_ptr<TemplateCache> set = TemplateSet();
  for (const std::shared_ptr<platform::Asset>& asset : kAssets) {
    if (!asset || set->Has(asset->Name())) continue;
    // An asset that is not an ObjectTemplate is stored as null. Its name still counts as taken, so
    // a later asset of the same name is skipped.
    set->Set(asset->Name(), std::dynamic_pointer_cast<platform::ObjectTemplate>(asset));
  }
}

void CreateWndData::LoadAllTemplates(const std::string& strFolder) {
  TemplateGroup = strFolder;
  std::vector<std::shared_ptr<platform::Asset>> assets;
  if (ResourceManager* res = AppFacade::Instance().GetManager<ResourceManager>()) {
    assets = res->LoadAll(strFolder);
  } else if (platform::World* world = WorldOf(Parent.Get())) {
    assets = platform::Resources::Of(*world).LoadAll(strFolder);
  }
  // Runs even when nothing was loaded, which leaves an empty set in the cache; CreateObject then
  // loads the folder again on its next call.
  AddToSet(assets);
}

platform::Routine CreateWndData::LoadAllTemplatesAsync(std::string strFolder) {
  return DoLoadAllTemplatesAsync(Self(), std::move(strFolder));
}

// Static, with self and the folder by value: a coroutine copies its parameters into its frame,
// while a member coroutine would keep only a bare this across the waits.
platform::Routine CreateWndData::DoLoadAllTemplatesAsync(std::shared_ptr<CreateWndData> self,
                                                         std::string strFolder) {
  self->TemplateGroup = strFolder;
  // Shared with the callback, so a load that finishes after this routine is gone still writes to
  // live memory.
  auto result = std::make_shared<std::vector<std::shared_ptr<platform::Asset>>>();
  auto done = std::make_shared<bool>(false);
  platform::Ref<ResourceManager> res(AppFacade::Instance().GetManager<ResourceManager>());
  if (res) {
    res->LoadAllAsync(strFolder,
                      [result, done](const std::vector<std::shared_ptr<platform::Asset>>& kAssets) {
                        *result = kAssets;
                        *done = true;
                      });
  }
  // A load that can never finish (no resource loader, or it went away) ends the wait.
  while (!*done && res) co_await platform::NextFrame{};
  // Files the assets under the TemplateGroup of this moment, so the field must not change during
  // the wait.
  self->AddToSet(*result);
  co_await platform::NextFrame{};
}

platform::Routine CreateWndData::CreateObjectAsync(CallbackDelegate action) {
  return DoCreateObjectAsync(Self(), std::move(action));
}

platform::Routine CreateWndData::DoCreateObjectAsync(std::shared_ptr<CreateWndData> self,
                                                     CallbackDelegate action) {
  std::string folder, name;
  self->SplitTemplatePath(folder, name);
  platform::Routine load = self->LoadAllTemplatesAsync(folder);
  co_await std::move(load);
  platform::SceneObject* copy = self->GetTemplate(name);
  if (action) action(copy);
  co_await platform::NextFrame{};
}

platform::SceneObject* CreateWndData::GetTemplate(const std::string& strName) {
  std::shared_ptr<TemplateCache> set = TemplateSet();
  if (set->Count() == 0) {
    LogLine(true, "No templates in group " + TemplateGroup);
    return nullptr;
  }
  // Archive entries carry lower-cased names; packaged resources keep theirs.
  std::shared_ptr<platform::ObjectTemplate> tmpl = set->Get(strName);
  // Lower case is tried only when the exact name is absent: "NormalPop" falls back to "normalpop",
  // but a present null entry ends the search.
  if (!tmpl && !set->Has(strName)) tmpl = set->Get(Lower(strName));
  if (!tmpl) return nullptr;
  platform::SceneObject* parent = Parent.Get();
  platform::World* world = WorldOf(parent);
  if (world == nullptr) return nullptr;
  platform::SceneObject* copy = tmpl->Instantiate(*world, parent, false);
  copy->SetName(WndName);
  if (parent != nullptr && parent->Name() == kAttachName) {
    AppFacade::Instance().SendCommand(NotiConst::RESORTING_UI);
  }
  return copy;
}

void CreateWndData::Process(platform::SceneObject* obj) {
  // Both callbacks may drop the request; keep it for the call.
  std::shared_ptr<CreateWndData> keep = Self();
  // Callback may destroy the object; the Ref then yields null to the script instead of a dangling
  // pointer.
  platform::Ref<platform::SceneObject> result(obj);
  if (Callback) Callback(result.Get());
  platform::ScriptFunction lua = LuaCallback.AsFunction();
  if (!lua) return;
  if (MultiInstNum < 2) {
    lua.Call(result.Get());
    return;
  }
  std::vector<platform::SceneObject*> list{result.Get()};
  if (platform::SceneObject* original = result.Get()) {
    // With MultiInstNum 3 this runs for i = 1 and 2, giving a list of three. A failed copy
    // shortens the list, and a null result gives a list holding one null.
    for (int i = 1; i < MultiInstNum; ++i) {
      platform::SceneObject* copy = platform::Instantiate(*original, Parent.Get(), false);
      if (copy == nullptr) break;
      copy->SetName(WndName);
      list.push_back(copy);
    }
  }
  LogLine(false, "Objects " + std::to_string(list.size()));
  lua.Call(list);
}

}  // namespace app
