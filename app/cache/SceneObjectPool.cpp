#include "app/cache/SceneObjectPool.h"

#include <algorithm>

#include "app/assets/ResourceManager.h"
#include "app/core/AppFacade.h"
#include "app/log/AppLog.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/Selectable.h"

namespace app {

SceneObjectPool::SceneObjectPool(Settings kSettings)
    : ResourcePath(std::move(kSettings.ResourcePath)),
      Count(kSettings.Count),
      buildAsyn(kSettings.buildAsyn),
      targetParent(kSettings.targetParent) {}

platform::Ref<SceneObjectPool>& SceneObjectPool::FormationCardSlot() {
  static platform::Ref<SceneObjectPool> slot;
  return slot;
}

void SceneObjectPool::RegisterFactory() {
  platform::ComponentFactories::Register(
      "SceneObjectPool",
      [](platform::SceneObject& o, const nlohmann::json& d,
         const platform::TemplateContext& c) -> platform::Component* {
        Settings s;
        if (auto it = d.find("ResourcePath"); it != d.end() && it->is_string())
          s.ResourcePath = it->get<std::string>();
        if (auto it = d.find("Count"); it != d.end() && it->is_number_integer())
          s.Count = it->get<int>();
        if (auto it = d.find("buildAsyn"); it != d.end() && it->is_boolean())
          s.buildAsyn = it->get<bool>();
        if (auto it = d.find("targetParent"); it != d.end()) s.targetParent = c.GetObject(*it);
        return o.AddComponent<SceneObjectPool>(std::move(s));
      });
}

platform::SceneObject* SceneObjectPool::CreatClone(
    const std::shared_ptr<platform::ObjectTemplate>& kObj, platform::SceneObject* pParent) {
  if (!kObj) {
    applog::Error("kObj is Null!");
    return nullptr;
  }
  if (pParent == nullptr) {
    applog::Error("Parent is Null!");
    return nullptr;
  }
  platform::SceneObject* o = kObj->Instantiate(pParent->GetWorld(), pParent, true);
  o->GetTransform().SetLocalPosition(platform::Vector3::Zero());
  o->GetTransform().SetLocalScale(platform::Vector3::One());
  return o;
}

void SceneObjectPool::OnCreate() {
  FormationCardSlot() = platform::Ref<SceneObjectPool>(this);
  if (!targetParent || ResourcePath.empty()) return;
  if (ResourceManager* res = AppFacade::Instance().ResMgr<ResourceManager>()) {
    targetObj = res->Load(ResourcePath, false).As<platform::ObjectTemplate>();
  }
  if (!targetObj) return;
  if (buildAsyn) {
    asynOver = false;
    StartRoutine(AsynBuild(), "AsynBuild");
  } else {
    for (int i = 0; i < Count; ++i) {
      if (platform::SceneObject* o = CreatClone(targetObj, targetParent.Get()))
        mCaching.emplace_back(o);
    }
  }
}

void SceneObjectPool::OnDestroy() {
  StopRoutine("AsynBuild");
  // Only this pool's own registration is cleared: a pool made later keeps its place.
  if (FormationCardSlot().Get() == this) FormationCardSlot().Reset();
  Release();
}

platform::Routine SceneObjectPool::AsynBuild() {
  for (;;) {
    if (static_cast<int>(asynCaching.size()) >= Count) {
      asynOver = true;
      co_return;
    }
    if (platform::SceneObject* o = CreatClone(targetObj, targetParent.Get())) {
      asynCaching.emplace_back(o);
      mCaching.emplace_back(o);
    } else {
      asynOver = true;
      co_return;  // the parent is gone
    }
    co_await platform::NextFrame{};
  }
}

bool SceneObjectPool::Holds(const platform::SceneObject* t) const {
  return std::any_of(mCaching.begin(), mCaching.end(), [t](const auto& r) { return r.Get() == t; });
}

platform::SceneObject* SceneObjectPool::Get() {
  // Pooled objects destroyed from outside (a scene unload) are passed over.
  while (!mCaching.empty()) {
    platform::SceneObject* o = mCaching.front().Get();
    mCaching.erase(mCaching.begin());
    if (o != nullptr && !o->IsDestroying()) return o;
  }
  return CreatClone(targetObj, targetParent.Get());
}

void SceneObjectPool::Recyle(platform::SceneObject* t) {
  if (t == nullptr || t->IsDestroying() || Holds(t)) return;
  std::erase_if(mCaching, [](const auto& r) { return !r.IsAlive(); });
  if (static_cast<int>(mCaching.size()) >= Count) {
    t->Destroy();
    return;
  }
  t->SetParent(targetParent.Get(), true);
  if (platform::Button* button = t->GetComponent<platform::Button>())
    button->OnClick().RemoveAllListeners();
  for (const auto& c : t->Components()) {
    if (auto* reset = dynamic_cast<IPoolRecycleReset*>(c.get())) reset->OnPoolRecyle();
  }
  for (const char* type : {"DragEventListener", "UICallback", "ButtonAudioComponent"}) {
    for (const auto& c : t->Components()) {
      if (!c->IsDestroying() && c->TypeName() == type) {
        c->Destroy();
        break;
      }
    }
  }
  t->SetActive(false);
  mCaching.emplace_back(t);
}

void SceneObjectPool::Release() {
  mCaching.clear();
  asynCaching.clear();
}

}  // namespace app
